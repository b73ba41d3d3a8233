#pragma once
// Tools for writing mesh generators: a builder that collects vertices and orients every triangle
// by the side it should face, so that no generator has to get corner order right by hand, and the
// pieces most shapes are made of (box faces, fans over outlines).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/Meshes.h"

namespace engine {

// A face's outward normal and two axes in its plane, cross(u, v) == normal.
struct FaceFrame {
    glm::vec3 normal;
    glm::vec3 u;
    glm::vec3 v;
};

// The faces of an axis-aligned box: +x, -x, +y, -y, +z, -z.
std::array<FaceFrame, 6> BoxFaces();

// `corners` points on a circle of `radius` in a plane, the first at `startAngle` (radians).
std::vector<glm::vec2> RegularOutline(int corners, float radius, float startAngle);

class MeshBuilder {
public:
    explicit MeshBuilder(MeshData& mesh) : mesh_(mesh) {}

    uint32_t Add(glm::vec3 position, glm::vec3 normal, glm::vec2 uv, glm::vec2 edge, float occlusion = 1.0f);
    void Triangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 facing);
    // Corners in cyclic order around the quad.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, glm::vec3 facing);
    glm::vec3 Normal(uint32_t i) const { return mesh_.vertices[i].normal; }

    // One face of a box with half extents `half` centred on the origin, as a quad.
    void PlainFace(const FaceFrame& face, glm::vec3 half);
    // A fan over a convex outline lying in the x-z plane at height y, its rim glowing.
    void Fan(const std::vector<glm::vec2>& outline, float y, glm::vec3 normal, float extent);

private:
    MeshData& mesh_;
};

} // namespace engine
