/*
 * Tests the meshes of the pieces in two ways. The first tests build holed boxes and marks directly
 * and measure them: volume, winding, ray hits, occlusion and vertex counts. The last two install
 * the game in a run context, gather the templates as JSON and walk their trees, once to see that
 * the mesh names resolve and once to see where signs sit on their parents. Templates feeds both
 * walks and reads the made files from the context, so Install is called before it.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/EulerAngles.h"
#include "engine/scene/RunContext.h"
#include "game/Install.h"
#include "game/presentation/PieceMeshes.h"
#include "game/world/PieceCatalogue.h"
#include "tests/support/MeshProbes.h"

namespace {

using namespace game;
using engine::MeshData;
using engine::MeshVertex;

TEST(PieceMeshes, HoledBlocksAreClosedWindOutwardAndLoseTheVolumeOfTheirHoles) {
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
    // The box has side 1, hence the 1.0. A round hole takes pi * r * r * d = 0.0251, so three
    // leave about 0.925; a square one of half side r takes 4 * r * r * d = 0.032, so three leave
    // 0.904. The round cases get a wider tolerance because flat sides only approximate a circle.
    support::ExpectClosedAndOutward("round holes", MakeHoledBox(round), 1.0 - 3 * pi * r * r * d, 0.01);
    support::ExpectClosedAndOutward("square holes", MakeHoledBox(square), 1.0 - 3 * 4 * r * r * d, 1e-4);
    // The depth of 0.9 becomes 0.29, so the six holes take 6 * 0.0364 = 0.219 and leave about
    // 0.781.
    support::ExpectClosedAndOutward("deep holes", MakeHoledBox(deep), 1.0 - 6 * pi * 0.04 * 0.29, 0.01);
}

TEST(PieceMeshes, HolesAreRecessesOnlyOnMaskedFacesAndHaveTheirShape) {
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
        // The ray starts at z = -2 and the face lies at z = -0.5, so a plain hit is 1.5 away;
        // inside the hole the ray goes holeDepth further, to the floor.
        const auto masked = support::FirstHit(mesh, {probe.offset, -2.0f}, {0, 0, 1});
        ASSERT_TRUE(masked.has_value());
        EXPECT_NEAR(*masked, probe.deep ? 1.5f + desc.holeDepth : 1.5f, 1e-4f)
            << "offset " << probe.offset.x << "," << probe.offset.y;
        const auto plain = support::FirstHit(mesh, {probe.offset, 2.0f}, {0, 0, -1});
        ASSERT_TRUE(plain.has_value());
        EXPECT_NEAR(*plain, 1.5f, 1e-4f) << "the +z face has no hole";
    }
}

TEST(PieceMeshes, RecessesDarkenTowardsTheirFloor) {
    HoledBoxDesc desc;
    desc.faceMask = BoxFacePosY;
    const MeshData mesh = MakeHoledBox(desc);
    // Both start at values that fail the checks below, so the test cannot pass when no vertex
    // matches the floor or the face.
    float floorOcclusion = 1.0f;
    float faceOcclusion = 0.0f;
    for (const MeshVertex& v : mesh.vertices) {
        if (std::abs(v.position.y - (0.5f - desc.holeDepth)) < 1e-4f) {
            floorOcclusion = std::min(floorOcclusion, v.occlusion);
        }
        // The walls of the recess can have vertices at this height too; the normal keeps them out,
        // so that the flat top alone is measured.
        if (std::abs(v.position.y - 0.5f) < 1e-4f && v.normal.y > 0.99f) {
            faceOcclusion = std::max(faceOcclusion, v.occlusion);
        }
    }
    EXPECT_EQ(faceOcclusion, 1.0f);
    EXPECT_LT(floorOcclusion, 0.5f);
}

TEST(PieceMeshes, MarksAreFlatDecalsFacingUpWithTheirCornerCount) {
    const std::pair<MarkShape, size_t> cases[] = {
        {MarkShape::Plus, 12}, {MarkShape::Square, 4}, {MarkShape::Star, 10}, {MarkShape::Circle, 32}};
    for (const auto& [shape, corners] : cases) {
        const MeshData mesh = MakeMark(shape, 0.4f);
        // One vertex more than there are corners and one triangle per corner, as in a fan round a
        // centre: the star's 10 corners give 11 vertices and 30 indices.
        EXPECT_EQ(mesh.vertices.size(), corners + 1);
        EXPECT_EQ(mesh.indices.size(), corners * 3);
        float extent = 0.0f;
        for (const MeshVertex& v : mesh.vertices) {
            EXPECT_EQ(v.position.y, 0.0f);
            EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
            extent = std::max(extent, glm::length(glm::vec2(v.position.x, v.position.z)));
        }
        // The size of 0.4 is the full span, so the farthest corner is 0.2 from the centre.
        EXPECT_NEAR(extent, 0.2f, 1e-5f);
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
            // The cross product follows the order of the indices, so this checks the winding
            // itself and not the stored normals.
            const glm::vec3 n = glm::cross(mesh.vertices[mesh.indices[i + 1]].position - a,
                                           mesh.vertices[mesh.indices[i + 2]].position - a);
            EXPECT_GT(n.y, 0.0f);
        }
    }
}

// Every template a run knows, by name: those it makes from the catalogue and the authored ones.
std::map<std::string, nlohmann::json> Templates(const engine::RunContext& context) {
    std::map<std::string, nlohmann::json> templates;
    for (const auto& [name, text] : context.Made().Files())
        if (name.starts_with("templates/")) templates[name] = nlohmann::json::parse(text);
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(PRISM_SOURCE_DIR) / "content/templates"))
        templates.try_emplace("templates/" + file.path().filename().string(),
                              nlohmann::json::parse(std::ifstream(file.path())));
    return templates;
}

// Every mesh a shipped template names is one that a run with the game installed builds: an
// unknown name would quietly draw a plain box.
TEST(PieceMeshes, EveryMeshTheTemplatesNameIsKnown) {
    engine::RunContext context;
    Install(context);
    const engine::MeshRegistry& meshes = context.Meshes();
    std::set<std::string> named;
    const std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& node) {
        // value() throws on anything but an object, so is_object has to be asked first.
        if (node.is_object() && node.value("type", "") == "MeshFilter") named.insert(node["fields"]["mesh"]);
        if (node.is_structured())
            for (const auto& child : node)
                collect(child);
    };
    for (const auto& [file, content] : Templates(context))
        collect(content);
    // An empty set would let the loop below pass without checking a single name.
    ASSERT_FALSE(named.empty());
    for (const std::string& name : named) {
        bool known = false;
        meshes.Build(name, &known);
        EXPECT_TRUE(known) << name;
    }
}

// Marks, rings, notches and sprites lie outside the mesh of the object they belong to, so that
// none is hidden inside its piece; the glows of the holes lie on their recesses' floors.
TEST(PieceMeshes, EverySignOfATemplateLiesOutsideItsMesh) {
    engine::RunContext context;
    Install(context);
    const engine::MeshRegistry& meshes = context.Meshes();
    auto meshOf = [](const nlohmann::json& node) -> std::string {
        for (const auto& component : node.value("components", nlohmann::json::array()))
            if (component["type"] == "MeshFilter") return component["fields"]["mesh"];
        return "";
    };
    auto isSprite = [](const nlohmann::json& node) {
        for (const auto& component : node.value("components", nlohmann::json::array()))
            if (component["type"] == "SpriteRenderer") return true;
        return false;
    };
    auto vec = [](const nlohmann::json& node, const char* key) {
        const nlohmann::json v = node.value(key, nlohmann::json::array({0, 0, 0}));
        return glm::vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    };
    int signs = 0;
    const std::function<void(const nlohmann::json&, const std::string&)> visit =
        [&](const nlohmann::json& node, const std::string& file) {
            const std::string own = meshOf(node);
            for (const auto& child : node.value("children", nlohmann::json::array())) {
                // The child is walked before the skip below, so that signs deeper down are reached
                // even under a parent without a mesh.
                visit(child, file);
                const std::string sign = meshOf(child);
                const bool flat = sign.starts_with("mark:") || sign == "torus" || isSprite(child);
                if (own.empty() || !flat) continue;
                ++signs;
                // Flat meshes face their own +y, sprites their own -z.
                const glm::vec3 face = isSprite(child) ? glm::vec3(0, 0, -1) : glm::vec3(0, 1, 0);
                // The direction the sign faces, in the parent's space. The parent's vertices and
                // the child's position are given in that space too, so they can be compared along
                // it as they are.
                const glm::vec3 up = engine::QuatFromEuler(vec(child, "rotation")) * face;
                const MeshData body = meshes.Build(own);
                // How far the body extends in that direction. For a cube of side 1 it is 0.5: a
                // mark must then sit beyond 0.505, and a glow within 0.02 of 0.5 - kHoleDepth.
                float reach = -1e9f;
                for (const MeshVertex& v : body.vertices)
                    reach = std::max(reach, glm::dot(v.position, up));
                const float at = glm::dot(vec(child, "position"), up);
                const std::string where = file + ": " + std::string(child["name"]) + " on " + own;
                if (std::string(child["name"]).starts_with("Glow"))
                    EXPECT_NEAR(at, reach - kHoleDepth, 0.02f) << where;
                else
                    EXPECT_GT(at, reach + 0.005f) << where;
            }
        };
    for (const auto& [file, content] : Templates(context))
        if (content.contains("object")) visit(content["object"], file);
    // The lookups fall back to empty arrays and names without complaint, so a walk that finds no
    // signs would pass unnoticed without this count.
    EXPECT_GT(signs, 100);
}

} // namespace
