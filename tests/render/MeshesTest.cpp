#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include "engine/render/Meshes.h"

namespace {

using namespace engine;

// Signed volume by the divergence theorem: positive only when every face winds outward.
double SignedVolume(const MeshData& mesh) {
    double volume = 0.0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::dvec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::dvec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::dvec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return volume;
}

// Distance along the ray to the nearest triangle that faces the ray (Moller-Trumbore).
std::optional<float> FirstHit(const MeshData& mesh, glm::vec3 origin, glm::vec3 dir) {
    std::optional<float> best;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        const glm::vec3 e1 = b - a, e2 = c - a;
        if (glm::dot(glm::cross(e1, e2), dir) >= 0.0f) {
            continue;
        }
        const glm::vec3 p = glm::cross(dir, e2);
        const float det = glm::dot(e1, p);
        const glm::vec3 s = origin - a;
        const float u = glm::dot(s, p) / det;
        const glm::vec3 q = glm::cross(s, e1);
        const float v = glm::dot(dir, q) / det;
        const float t = glm::dot(e2, q) / det;
        if (u >= 0 && v >= 0 && u + v <= 1 && t > 0 && (!best || t < *best)) {
            best = t;
        }
    }
    return best;
}

struct ClosedCase {
    std::string name;
    std::function<MeshData()> make;
    double volume;
    double tolerance; // relative: round shapes are polygons
};

TEST(MeshesTest, ClosedShapesWindOutwardWithMatchingNormalsAndEnclosedVolume) {
    const double pi = glm::pi<double>();
    const float r = 0.2f, d = 0.2f;
    HoledBoxDesc round;
    round.faceMask = BoxFacePosX | BoxFaceNegZ | BoxFacePosY;
    round.holeRadius = r;
    round.holeDepth = d;
    HoledBoxDesc square = round;
    square.shape = HoleShape::Square;
    HoledBoxDesc deep;
    deep.faceMask = 0x3F;
    deep.holeRadius = 0.2f;
    deep.holeDepth = 0.9f; // clamped to 0.5 - 0.2 - 0.01 so that recesses never meet
    const ClosedCase cases[] = {
        {"box",
         [] {
             return MakeBox({1, 2, 3});
         },
         6.0, 1e-6},
        {"round holes", [&] { return MakeHoledBox(round); }, 1.0 - 3 * pi * r * r * d, 0.01},
        {"square holes", [&] { return MakeHoledBox(square); }, 1.0 - 3 * 4 * r * r * d, 1e-4},
        {"deep holes", [&] { return MakeHoledBox(deep); }, 1.0 - 6 * pi * 0.04 * 0.29, 0.01},
        {"cylinder", [] { return MakeCylinder(0.5f, 2.0f, 48); }, pi * 0.25 * 2.0, 0.01},
        {"torus", [] { return MakeTorus(1.0f, 0.25f, 64, 24); }, 2 * pi * pi * 1.0 * 0.0625, 0.02},
        {"cone", [] { return MakeCone(0.5f, 1.5f, 48); }, pi * 0.25 * 1.5 / 3.0, 0.01},
        {"pyramid", [] { return MakeCone(std::sqrt(0.5f), 1.5f, 4); }, 1.0 * 1.5 / 3.0, 1e-4},
        {"tile", [] { return MakeTile(1.0f, 1.0f, 0.1f, 0.02f); }, 0.1 - 4 * 0.5 * 0.02 * 0.02 * 1.0, 0.01},
    };
    for (const ClosedCase& c : cases) {
        const MeshData mesh = c.make();
        ASSERT_EQ(mesh.indices.size() % 3, 0u) << c.name;
        for (const uint32_t i : mesh.indices) {
            ASSERT_LT(i, mesh.vertices.size()) << c.name;
        }
        EXPECT_NEAR(SignedVolume(mesh), c.volume, c.volume * c.tolerance) << c.name;
        int disagreeing = 0;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const glm::vec3 n = glm::cross(mesh.vertices[mesh.indices[i + 1]].position - a.position,
                                           mesh.vertices[mesh.indices[i + 2]].position - a.position);
            if (glm::length(n) > 1e-9f && glm::dot(n, a.normal) <= 0.0f) {
                ++disagreeing;
            }
            EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f) << c.name;
        }
        EXPECT_EQ(disagreeing, 0) << c.name << ": shading normals must face the way the triangles wind";
    }
}

TEST(MeshesTest, HolesAreRecessesOnlyOnMaskedFacesAndHaveTheirShape) {
    struct Probe {
        HoleShape shape;
        glm::vec2 offset; // from the face centre, in the face plane
        bool deep;
    };
    // (0.18, 0.18) lies inside a square hole of half side 0.22 but outside a circle of radius 0.22.
    const Probe probes[] = {{HoleShape::Round, {0, 0}, true},
                            {HoleShape::Round, {0.18f, 0.18f}, false},
                            {HoleShape::Square, {0.18f, 0.18f}, true},
                            {HoleShape::Square, {0.3f, 0}, false}};
    for (const Probe& probe : probes) {
        HoledBoxDesc desc;
        desc.faceMask = BoxFaceNegZ;
        desc.shape = probe.shape;
        const MeshData mesh = MakeHoledBox(desc);
        const auto masked = FirstHit(mesh, {probe.offset, -2.0f}, {0, 0, 1});
        ASSERT_TRUE(masked.has_value());
        EXPECT_NEAR(*masked, probe.deep ? 1.5f + desc.holeDepth : 1.5f, 1e-4f)
            << "offset " << probe.offset.x << "," << probe.offset.y;
        const auto plain = FirstHit(mesh, {probe.offset, 2.0f}, {0, 0, -1});
        ASSERT_TRUE(plain.has_value());
        EXPECT_NEAR(*plain, 1.5f, 1e-4f) << "the +z face has no hole";
    }
}

TEST(MeshesTest, RecessesDarkenTowardsTheirFloor) {
    HoledBoxDesc desc;
    desc.faceMask = BoxFacePosY;
    const MeshData mesh = MakeHoledBox(desc);
    float floorOcclusion = 1.0f;
    float faceOcclusion = 0.0f;
    for (const MeshVertex& v : mesh.vertices) {
        if (std::abs(v.position.y - (0.5f - desc.holeDepth)) < 1e-4f) {
            floorOcclusion = std::min(floorOcclusion, v.occlusion);
        }
        if (std::abs(v.position.y - 0.5f) < 1e-4f && v.normal.y > 0.99f) {
            faceOcclusion = std::max(faceOcclusion, v.occlusion);
        }
    }
    EXPECT_EQ(faceOcclusion, 1.0f);
    EXPECT_LT(floorOcclusion, 0.5f);
}

TEST(MeshesTest, MarksAreFlatDecalsFacingUpWithTheirCornerCount) {
    const std::pair<MarkShape, size_t> cases[] = {
        {MarkShape::Triangle, 3}, {MarkShape::Square, 4}, {MarkShape::Diamond, 4}, {MarkShape::Circle, 32}};
    for (const auto& [shape, corners] : cases) {
        const MeshData mesh = MakeMark(shape, 0.4f);
        EXPECT_EQ(mesh.vertices.size(), corners + 1);
        EXPECT_EQ(mesh.indices.size(), corners * 3);
        float extent = 0.0f;
        for (const MeshVertex& v : mesh.vertices) {
            EXPECT_EQ(v.position.y, 0.0f);
            EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
            extent = std::max(extent, glm::length(glm::vec2(v.position.x, v.position.z)));
        }
        EXPECT_NEAR(extent, 0.2f, 1e-5f);
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
            const glm::vec3 n = glm::cross(mesh.vertices[mesh.indices[i + 1]].position - a,
                                           mesh.vertices[mesh.indices[i + 2]].position - a);
            EXPECT_GT(n.y, 0.0f);
        }
    }
    // Square sits on its sides, diamond on a corner: they differ where the outline meets +x.
    const MeshData square = MakeMark(MarkShape::Square, 0.4f);
    const MeshData diamond = MakeMark(MarkShape::Diamond, 0.4f);
    float squareX = 0, diamondX = 0;
    for (const MeshVertex& v : square.vertices)
        squareX = std::max(squareX, v.position.x);
    for (const MeshVertex& v : diamond.vertices)
        diamondX = std::max(diamondX, v.position.x);
    EXPECT_NEAR(diamondX, 0.2f, 1e-5f);
    EXPECT_NEAR(squareX, 0.2f / std::sqrt(2.0f), 1e-5f);
}

} // namespace
