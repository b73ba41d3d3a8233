/*
 * Appends vertices and triangles to a mesh owned by the caller, which must outlive the builder.
 * Add returns the index that Triangle and Quad take; PlainFace and Fan are built from these three.
 * Corner order is settled in Triangle alone, by comparing with the direction the caller wants the
 * surface to face.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <utility>

#include <glm/gtc/constants.hpp>

namespace engine {

std::array<FaceFrame, 6> BoxFaces() {
    const std::array<glm::vec3, 6> normals{glm::vec3(1, 0, 0),  glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                           glm::vec3(0, -1, 0), glm::vec3(0, 0, 1),  glm::vec3(0, 0, -1)};
    std::array<FaceFrame, 6> faces{};
    for (size_t i = 0; i < normals.size(); ++i) {
        const glm::vec3 n = normals[i];
        // The upward axis is y for side faces and z for top and bottom, where y would be parallel
        // to the normal. For +x, v is (0, 1, 0) and u is (0, 0, -1).
        const glm::vec3 v = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        faces[i] = {n, glm::cross(v, n), v};
    }
    return faces;
}

std::vector<glm::vec2> RegularOutline(int corners, float radius, float startAngle) {
    std::vector<glm::vec2> outline;
    outline.reserve(static_cast<size_t>(corners));
    for (int k = 0; k < corners; ++k) {
        // k stops before a full turn, so the first point is not repeated; users close the outline
        // themselves.
        const float angle =
            startAngle + glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(corners);
        outline.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return outline;
}

uint32_t MeshBuilder::Add(glm::vec3 position, glm::vec3 normal, glm::vec2 uv, glm::vec2 edge,
                          float occlusion) {
    // A zero normal cannot be normalised and would give NaN.
    mesh_.vertices.push_back({position, glm::normalize(normal), uv, edge, occlusion});
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 facing) {
    const auto& v = mesh_.vertices;
    const glm::vec3 n = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // Only the sign counts, so `facing` need not have unit length, but it must not lie in the
    // triangle's plane.
    if (glm::dot(n, facing) < 0.0f) {
        std::swap(b, c);
    }
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, glm::vec3 facing) {
    Triangle(a, b, c, facing);
    Triangle(a, c, d, facing);
}

void MeshBuilder::PlainFace(const FaceFrame& f, glm::vec3 half) {
    const glm::vec3 centre = f.normal * half;
    // The absolute value is needed because u may point along a negative axis. With half (1, 2, 3)
    // the +x face gets hu = 3 and hv = 2.
    const float hu = glm::dot(glm::abs(f.u), half);
    const float hv = glm::dot(glm::abs(f.v), half);
    uint32_t corner[4];
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 p = centre + f.u * ((uvs[i].x * 2 - 1) * hu) + f.v * ((uvs[i].y * 2 - 1) * hv);
        corner[i] = Add(p, f.normal, uvs[i], uvs[i]);
    }
    Quad(corner[0], corner[1], corner[2], corner[3], f.normal);
}

void MeshBuilder::Fan(const std::vector<glm::vec2>& outline, float y, glm::vec3 normal, float extent) {
    const uint32_t middle = Add({0, y, 0}, normal, {0.5f, 0.5f}, {0.5f, 0.5f});
    std::vector<uint32_t> rim;
    rim.reserve(outline.size());
    for (const glm::vec2 q : outline) {
        // The edge value runs from 0.5 in the middle to 1 here, which puts the glow on the rim.
        rim.push_back(Add({q.x, y, q.y}, normal, q / extent + 0.5f, {0.5f, 1.0f}));
    }
    for (size_t k = 0; k < rim.size(); ++k) {
        Triangle(middle, rim[k], rim[(k + 1) % rim.size()], normal);
    }
}

} // namespace engine
