#pragma once
// The engine's generic shapes, built on the CPU; a game builds its own with MeshBuilder.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// One vertex of a procedural mesh. `edge` is a face-local coordinate in [0,1]^2 that only drives
// the glow along face borders (a border is where a component reaches 0 or 1); it is kept apart
// from `uv` so that texture seams (round a cylinder, say) do not glow. `occlusion` darkens
// recesses (1 open, towards 0 deep inside a hole).
struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec2 edge{0.5f};
    float occlusion = 1.0f;
};

// Triangles list their corners so that cross(b - a, c - a) points out of the surface (the
// plain mathematical orientation). In the left-handed world the renderer draws, such a triangle
// appears clockwise on screen when seen from outside; the renderer culls accordingly.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// A cube of edge `size` centred on the origin.
MeshData MakeBox(glm::vec3 size);

// Upright along y, centred on the origin, with caps.
MeshData MakeCylinder(float radius, float height, int segments);

// A ring lying in the x-z plane around the y axis.
MeshData MakeTorus(float majorRadius, float minorRadius, int majorSegments, int minorSegments);

// Base in the plane y = -height/2, apex at +height/2. Four segments give a square pyramid whose
// base edges run along x and z; up to eight segments are shaded flat, more smooth.
MeshData MakeCone(float radius, float height, int segments);

// A floor slab: top face at y = 0 of width x depth, bevelled down to y = -height.
MeshData MakeTile(float width, float depth, float height, float bevel);

// A unit quad in the x-y plane facing -z (towards an unrotated camera), for sprites.
MeshData MakeQuad();

} // namespace engine
