#include "engine/render/Meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Collects vertices and orients every triangle by the side it should face, so that no generator
// has to get corner order right by hand.
class MeshBuilder {
public:
    explicit MeshBuilder(MeshData& mesh) : mesh_(mesh) {}

    uint32_t Add(glm::vec3 position, glm::vec3 normal, glm::vec2 uv, glm::vec2 edge, float occlusion = 1.0f) {
        mesh_.vertices.push_back({position, glm::normalize(normal), uv, edge, occlusion});
        return static_cast<uint32_t>(mesh_.vertices.size() - 1);
    }

    void Triangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 facing) {
        const auto& v = mesh_.vertices;
        const glm::vec3 n = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        if (glm::dot(n, facing) < 0.0f) {
            std::swap(b, c);
        }
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    // Corners in cyclic order around the quad.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, glm::vec3 facing) {
        Triangle(a, b, c, facing);
        Triangle(a, c, d, facing);
    }

    glm::vec3 Normal(uint32_t i) const { return mesh_.vertices[i].normal; }

private:
    MeshData& mesh_;
};

struct FaceFrame {
    glm::vec3 normal;
    glm::vec3 u; // cross(u, v) == normal
    glm::vec3 v;
};

// In mask-bit order: +x, -x, +y, -y, +z, -z.
std::array<FaceFrame, 6> BoxFaces() {
    const std::array<glm::vec3, 6> normals{glm::vec3(1, 0, 0),  glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                           glm::vec3(0, -1, 0), glm::vec3(0, 0, 1),  glm::vec3(0, 0, -1)};
    std::array<FaceFrame, 6> faces{};
    for (size_t i = 0; i < normals.size(); ++i) {
        const glm::vec3 n = normals[i];
        const glm::vec3 v = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        faces[i] = {n, glm::cross(v, n), v};
    }
    return faces;
}

void AddPlainFace(MeshBuilder& b, const FaceFrame& f, glm::vec3 half) {
    const glm::vec3 centre = f.normal * half;
    const float hu = glm::dot(glm::abs(f.u), half);
    const float hv = glm::dot(glm::abs(f.v), half);
    uint32_t corner[4];
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 p = centre + f.u * ((uvs[i].x * 2 - 1) * hu) + f.v * ((uvs[i].y * 2 - 1) * hv);
        corner[i] = b.Add(p, f.normal, uvs[i], uvs[i]);
    }
    b.Quad(corner[0], corner[1], corner[2], corner[3], f.normal);
}

// Distance scale that takes a unit direction to the boundary of the unit square.
float SquareScale(glm::vec2 d) {
    return 1.0f / std::max(std::abs(d.x), std::abs(d.y));
}

void AddHoledFace(MeshBuilder& b, const FaceFrame& f, float half, const HoledBoxDesc& desc, int n,
                  float depth) {
    const glm::vec3 centre = f.normal * half;
    const auto at = [&](glm::vec2 q, float inset) {
        return centre + f.u * q.x + f.v * q.y - f.normal * inset;
    };
    const auto faceUv = [&](glm::vec2 q) { return q / (2.0f * half) + 0.5f; };

    std::vector<glm::vec2> inner(static_cast<size_t>(n));
    std::vector<glm::vec2> outer(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const float angle = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(n);
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        outer[k] = d * (half * SquareScale(d));
        inner[k] = d * (desc.holeRadius * (desc.shape == HoleShape::Square ? SquareScale(d) : 1.0f));
    }

    // The face itself: a ring between the square border and the hole's mouth.
    std::vector<uint32_t> ringOuter(static_cast<size_t>(n));
    std::vector<uint32_t> ringInner(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        ringOuter[k] = b.Add(at(outer[k], 0), f.normal, faceUv(outer[k]), faceUv(outer[k]));
        ringInner[k] = b.Add(at(inner[k], 0), f.normal, faceUv(inner[k]), faceUv(inner[k]));
    }
    for (int k = 0; k < n; ++k) {
        const int next = (k + 1) % n;
        b.Quad(ringOuter[k], ringOuter[next], ringInner[next], ringInner[k], f.normal);
    }

    // Walls: the mouth rim glows faintly (edge.y == 0) and the recess darkens towards its floor.
    constexpr float kMouthOcclusion = 0.85f;
    constexpr float kFloorOcclusion = 0.3f;
    for (int k = 0; k < n; ++k) {
        const int next = (k + 1) % n;
        const glm::vec2 t = inner[next] - inner[k];
        const glm::vec3 flat = glm::normalize(f.u * -t.y + f.v * t.x);
        const auto wallNormal = [&](glm::vec2 q) {
            return desc.shape == HoleShape::Round ? -(f.u * q.x + f.v * q.y) : flat;
        };
        const float u0 = static_cast<float>(k) / static_cast<float>(n);
        const float u1 = static_cast<float>(k + 1) / static_cast<float>(n);
        const uint32_t m0 =
            b.Add(at(inner[k], 0), wallNormal(inner[k]), {u0, 0}, {0.5f, 0.0f}, kMouthOcclusion);
        const uint32_t m1 =
            b.Add(at(inner[next], 0), wallNormal(inner[next]), {u1, 0}, {0.5f, 0.0f}, kMouthOcclusion);
        const uint32_t f1 =
            b.Add(at(inner[next], depth), wallNormal(inner[next]), {u1, 1}, {0.5f, 0.5f}, kFloorOcclusion);
        const uint32_t f0 =
            b.Add(at(inner[k], depth), wallNormal(inner[k]), {u0, 1}, {0.5f, 0.5f}, kFloorOcclusion);
        b.Quad(m0, m1, f1, f0, flat);
    }

    // Floor of the recess.
    const uint32_t middle =
        b.Add(at({0, 0}, depth), f.normal, {0.5f, 0.5f}, {0.5f, 0.5f}, kFloorOcclusion * 0.8f);
    std::vector<uint32_t> rim(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        rim[k] = b.Add(at(inner[k], depth), f.normal, faceUv(inner[k]), {0.5f, 0.5f}, kFloorOcclusion);
    }
    for (int k = 0; k < n; ++k) {
        b.Triangle(middle, rim[k], rim[(k + 1) % n], f.normal);
    }
}

// A fan over a convex outline lying in the x-z plane at height y, its rim glowing.
void AddFan(MeshBuilder& b, const std::vector<glm::vec2>& outline, float y, glm::vec3 normal, float extent) {
    const uint32_t middle = b.Add({0, y, 0}, normal, {0.5f, 0.5f}, {0.5f, 0.5f});
    std::vector<uint32_t> rim;
    rim.reserve(outline.size());
    for (const glm::vec2 q : outline) {
        rim.push_back(b.Add({q.x, y, q.y}, normal, q / extent + 0.5f, {0.5f, 1.0f}));
    }
    for (size_t k = 0; k < rim.size(); ++k) {
        b.Triangle(middle, rim[k], rim[(k + 1) % rim.size()], normal);
    }
}

std::vector<glm::vec2> RegularOutline(int corners, float radius, float startAngle) {
    std::vector<glm::vec2> outline;
    outline.reserve(static_cast<size_t>(corners));
    for (int k = 0; k < corners; ++k) {
        const float angle =
            startAngle + glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(corners);
        outline.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return outline;
}

} // namespace

MeshData MakeBox(glm::vec3 size) {
    MeshData mesh;
    MeshBuilder b(mesh);
    for (const FaceFrame& face : BoxFaces()) {
        AddPlainFace(b, face, size * 0.5f);
    }
    return mesh;
}

MeshData MakeHoledBox(const HoledBoxDesc& desc) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float half = desc.size * 0.5f;
    const int segments = std::max(8, (desc.segments + 7) / 8 * 8);
    // Recesses of two adjacent faces meet once depth + radius exceeds half the edge.
    const float depth = std::clamp(desc.holeDepth, 0.0f, half - desc.holeRadius - 0.01f * desc.size);
    const auto faces = BoxFaces();
    for (size_t i = 0; i < faces.size(); ++i) {
        if ((desc.faceMask & (1u << i)) != 0 && depth > 0.0f) {
            AddHoledFace(b, faces[i], half, desc, segments, depth);
        } else {
            AddPlainFace(b, faces[i], glm::vec3(half));
        }
    }
    return mesh;
}

MeshData MakeCylinder(float radius, float height, int segments) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float h = height * 0.5f;
    std::vector<uint32_t> bottom, top;
    for (int k = 0; k <= segments; ++k) {
        const float u = static_cast<float>(k) / static_cast<float>(segments);
        const float angle = glm::two_pi<float>() * u;
        const glm::vec3 radial(std::cos(angle), 0, std::sin(angle));
        bottom.push_back(b.Add(radial * radius + glm::vec3(0, -h, 0), radial, {u, 0}, {0.5f, 0.0f}));
        top.push_back(b.Add(radial * radius + glm::vec3(0, h, 0), radial, {u, 1}, {0.5f, 1.0f}));
    }
    for (int k = 0; k < segments; ++k) {
        b.Quad(bottom[k], bottom[k + 1], top[k + 1], top[k], b.Normal(bottom[k]) + b.Normal(bottom[k + 1]));
    }
    const auto outline = RegularOutline(segments, radius, 0.0f);
    AddFan(b, outline, h, {0, 1, 0}, 2 * radius);
    AddFan(b, outline, -h, {0, -1, 0}, 2 * radius);
    return mesh;
}

MeshData MakeTorus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const int stride = minorSegments + 1;
    for (int i = 0; i <= majorSegments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(majorSegments);
        const float theta = glm::two_pi<float>() * u;
        for (int j = 0; j <= minorSegments; ++j) {
            const float v = static_cast<float>(j) / static_cast<float>(minorSegments);
            const float phi = glm::two_pi<float>() * v;
            const glm::vec3 normal(std::cos(phi) * std::cos(theta), std::sin(phi),
                                   std::cos(phi) * std::sin(theta));
            const glm::vec3 centre(majorRadius * std::cos(theta), 0, majorRadius * std::sin(theta));
            b.Add(centre + normal * minorRadius, normal, {u, v}, {0.5f, 0.5f});
        }
    }
    for (int i = 0; i < majorSegments; ++i) {
        for (int j = 0; j < minorSegments; ++j) {
            const auto a = static_cast<uint32_t>(i * stride + j);
            const auto c = static_cast<uint32_t>((i + 1) * stride + j);
            b.Quad(a, c, c + 1, a + 1, b.Normal(a) + b.Normal(c + 1));
        }
    }
    return mesh;
}

MeshData MakeCone(float radius, float height, int segments) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float h = height * 0.5f;
    const bool flat = segments <= 8;
    const float start = flat ? glm::pi<float>() / static_cast<float>(segments) : 0.0f;
    const auto outline = RegularOutline(segments, radius, start);
    const glm::vec3 apex(0, h, 0);
    for (int k = 0; k < segments; ++k) {
        const glm::vec2 q0 = outline[k];
        const glm::vec2 q1 = outline[(k + 1) % segments];
        const glm::vec3 p0(q0.x, -h, q0.y);
        const glm::vec3 p1(q1.x, -h, q1.y);
        const glm::vec3 outward(q0.x + q1.x, 0, q0.y + q1.y);
        glm::vec3 faceNormal = glm::normalize(glm::cross(apex - p0, p1 - p0));
        if (glm::dot(faceNormal, outward) < 0.0f) {
            faceNormal = -faceNormal;
        }
        const auto slant = [&](glm::vec2 q) {
            return flat ? faceNormal : glm::normalize(glm::vec3(q.x * height, radius * radius, q.y * height));
        };
        const float u0 = static_cast<float>(k) / static_cast<float>(segments);
        const float u1 = static_cast<float>(k + 1) / static_cast<float>(segments);
        const uint32_t a = b.Add(p0, slant(q0), {u0, 0}, {0.5f, 0.0f});
        const uint32_t c = b.Add(p1, slant(q1), {u1, 0}, {0.5f, 0.0f});
        const uint32_t top =
            b.Add(apex, flat ? faceNormal : slant((q0 + q1) * 0.5f), {(u0 + u1) * 0.5f, 1}, {0.5f, 0.5f});
        b.Triangle(a, c, top, faceNormal);
    }
    AddFan(b, outline, -h, {0, -1, 0}, 2 * radius);
    return mesh;
}

MeshData MakeTile(float width, float depth, float height, float bevel) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float hx = width * 0.5f;
    const float hz = depth * 0.5f;
    const float ix = hx - bevel;
    const float iz = hz - bevel;
    // Top: its border glows, so that lit floor cells read as outlined squares.
    {
        const glm::vec2 corners[4] = {{-ix, -iz}, {ix, -iz}, {ix, iz}, {-ix, iz}};
        uint32_t idx[4];
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 e(corners[i].x / (2 * ix) + 0.5f, corners[i].y / (2 * iz) + 0.5f);
            idx[i] = b.Add({corners[i].x, 0, corners[i].y}, {0, 1, 0}, e, e);
        }
        b.Quad(idx[0], idx[1], idx[2], idx[3], {0, 1, 0});
    }
    // Bevels and sides, one per direction in the plane.
    const glm::vec2 dirs[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const glm::vec2 d : dirs) {
        const glm::vec2 t(-d.y, d.x);
        const float outerOff = std::abs(d.x) * hx + std::abs(d.y) * hz;
        const float innerOff = outerOff - bevel;
        const float outerLen = std::abs(t.x) * hx + std::abs(t.y) * hz;
        const float innerLen = outerLen - bevel;
        const auto p = [&](float off, float along, float y) {
            return glm::vec3(d.x * off + t.x * along, y, d.y * off + t.y * along);
        };
        const glm::vec3 bevelNormal = glm::normalize(glm::vec3(d.x, 1, d.y));
        const glm::vec3 sideNormal(d.x, 0, d.y);
        const uint32_t a = b.Add(p(innerOff, -innerLen, 0), bevelNormal, {0, 1}, {0.5f, 0.5f});
        const uint32_t c = b.Add(p(innerOff, innerLen, 0), bevelNormal, {1, 1}, {0.5f, 0.5f});
        const uint32_t e = b.Add(p(outerOff, outerLen, -bevel), bevelNormal, {1, 0}, {0.5f, 0.5f});
        const uint32_t g = b.Add(p(outerOff, -outerLen, -bevel), bevelNormal, {0, 0}, {0.5f, 0.5f});
        b.Quad(a, c, e, g, bevelNormal);
        const uint32_t s0 = b.Add(p(outerOff, -outerLen, -bevel), sideNormal, {0, 1}, {0.5f, 0.5f});
        const uint32_t s1 = b.Add(p(outerOff, outerLen, -bevel), sideNormal, {1, 1}, {0.5f, 0.5f});
        const uint32_t s2 = b.Add(p(outerOff, outerLen, -height), sideNormal, {1, 0}, {0.5f, 0.5f}, 0.6f);
        const uint32_t s3 = b.Add(p(outerOff, -outerLen, -height), sideNormal, {0, 0}, {0.5f, 0.5f}, 0.6f);
        b.Quad(s0, s1, s2, s3, sideNormal);
    }
    {
        const glm::vec2 corners[4] = {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
        uint32_t idx[4];
        for (int i = 0; i < 4; ++i) {
            idx[i] =
                b.Add({corners[i].x, -height, corners[i].y}, {0, -1, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.6f);
        }
        b.Quad(idx[0], idx[1], idx[2], idx[3], {0, -1, 0});
    }
    return mesh;
}

MeshData MakeMark(MarkShape shape, float size) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float r = size * 0.5f;
    const float quarter = glm::half_pi<float>();
    switch (shape) {
    case MarkShape::Circle:
        AddFan(b, RegularOutline(32, r, 0.0f), 0.0f, {0, 1, 0}, size);
        break;
    case MarkShape::Triangle:
        AddFan(b, RegularOutline(3, r, quarter), 0.0f, {0, 1, 0}, size);
        break;
    case MarkShape::Square:
        AddFan(b, RegularOutline(4, r, quarter * 0.5f), 0.0f, {0, 1, 0}, size);
        break;
    case MarkShape::Diamond:
        AddFan(b, RegularOutline(4, r, 0.0f), 0.0f, {0, 1, 0}, size);
        break;
    }
    return mesh;
}

MeshData MakeQuad() {
    MeshData mesh;
    MeshBuilder b(mesh);
    const glm::vec3 facing(0, 0, -1);
    const uint32_t a = b.Add({-0.5f, -0.5f, 0}, facing, {0, 0}, {0.5f, 0.5f});
    const uint32_t c = b.Add({0.5f, -0.5f, 0}, facing, {1, 0}, {0.5f, 0.5f});
    const uint32_t d = b.Add({0.5f, 0.5f, 0}, facing, {1, 1}, {0.5f, 0.5f});
    const uint32_t e = b.Add({-0.5f, 0.5f, 0}, facing, {0, 1}, {0.5f, 0.5f});
    b.Quad(a, c, d, e, facing);
    return mesh;
}

} // namespace engine
