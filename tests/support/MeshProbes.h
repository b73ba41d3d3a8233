#pragma once
// Checks of procedural meshes: enclosed volume, winding and the first face a ray meets.
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/render/Meshes.h"

namespace support {

// Signed volume by the divergence theorem: positive only when every face winds outward.
inline double SignedVolume(const engine::MeshData& mesh) {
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
inline std::optional<float> FirstHit(const engine::MeshData& mesh, glm::vec3 origin, glm::vec3 dir) {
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

// A closed shape: valid indices, the enclosed volume within a relative tolerance (round shapes are
// polygons), unit shading normals that face the way the triangles wind.
inline void ExpectClosedAndOutward(const std::string& name, const engine::MeshData& mesh, double volume,
                                   double tolerance) {
    SCOPED_TRACE(name);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (const uint32_t i : mesh.indices) {
        ASSERT_LT(i, mesh.vertices.size());
    }
    EXPECT_NEAR(SignedVolume(mesh), volume, volume * tolerance);
    int disagreeing = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const engine::MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const glm::vec3 n = glm::cross(mesh.vertices[mesh.indices[i + 1]].position - a.position,
                                       mesh.vertices[mesh.indices[i + 2]].position - a.position);
        if (glm::length(n) > 1e-9f && glm::dot(n, a.normal) <= 0.0f) {
            ++disagreeing;
        }
        EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
    }
    EXPECT_EQ(disagreeing, 0) << "shading normals must face the way the triangles wind";
}

} // namespace support
