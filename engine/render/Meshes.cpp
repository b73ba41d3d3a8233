/*
 * Generates the generic shapes. Each function fills a local MeshData through a MeshBuilder,
 * passing a rough outward direction with its faces so that the builder can order the corners.
 * Positions are repeated wherever neighbouring faces need a different normal, uv or edge value,
 * because a vertex holds just one of each. An edge value of 0.5 keeps a component away from the
 * glowing borders at 0 and 1.
 */
#include "engine/render/Meshes.h"

#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

// Six separate faces of four vertices give 24 vertices and 36 indices, so normals stay sharp at
// the box's edges.
MeshData MakeBox(glm::vec3 size) {
    MeshData mesh;
    MeshBuilder b(mesh);
    for (const FaceFrame& face : BoxFaces()) {
        b.PlainFace(face, size * 0.5f);
    }
    return mesh;
}

MeshData MakeCylinder(float radius, float height, int segments) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float h = height * 0.5f;
    std::vector<uint32_t> bottom, top;
    // One column more than there are segments: the last lies where the first does but has u = 1
    // instead of 0. Sharing them would run the whole texture backwards across the last strip.
    for (int k = 0; k <= segments; ++k) {
        const float u = static_cast<float>(k) / static_cast<float>(segments);
        const float angle = glm::two_pi<float>() * u;
        const glm::vec3 radial(std::cos(angle), 0, std::sin(angle));
        bottom.push_back(b.Add(radial * radius + glm::vec3(0, -h, 0), radial, {u, 0}, {0.5f, 0.0f}));
        top.push_back(b.Add(radial * radius + glm::vec3(0, h, 0), radial, {u, 1}, {0.5f, 1.0f}));
    }
    for (int k = 0; k < segments; ++k) {
        // The sum of two neighbouring normals points out through the middle of the strip; its
        // length does not matter to Quad.
        b.Quad(bottom[k], bottom[k + 1], top[k + 1], top[k], b.Normal(bottom[k]) + b.Normal(bottom[k + 1]));
    }
    // The caps get rim vertices of their own, since their normals point along y and not outwards.
    // An extent of 2 * radius spreads the uv over 0 to 1.
    const auto outline = RegularOutline(segments, radius, 0.0f);
    b.Fan(outline, h, {0, 1, 0}, 2 * radius);
    b.Fan(outline, -h, {0, -1, 0}, 2 * radius);
    return mesh;
}

MeshData MakeTorus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    MeshData mesh;
    MeshBuilder b(mesh);
    // Both directions repeat their first vertex at the end for the texture seam, so a ring has
    // minorSegments + 1 vertices. Vertex (i, j) has index i * stride + j: with 12 minor segments,
    // (2, 3) is 2 * 13 + 3 = 29. The loops below rely on this order of adding, and on the mesh
    // being empty at the start.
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
            // Normals of two opposite corners add up to a direction out of the quad's middle.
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
    // Half a step of turn puts a pyramid's corners at 45 degrees, on the diagonals, so that its
    // base edges run along x and z.
    const float start = flat ? glm::pi<float>() / static_cast<float>(segments) : 0.0f;
    const auto outline = RegularOutline(segments, radius, start);
    const glm::vec3 apex(0, h, 0);
    for (int k = 0; k < segments; ++k) {
        const glm::vec2 q0 = outline[k];
        const glm::vec2 q1 = outline[(k + 1) % segments];
        const glm::vec3 p0(q0.x, -h, q0.y);
        const glm::vec3 p1(q1.x, -h, q1.y);
        // Points from the axis to the middle of this base edge, which is enough to tell the outer
        // side of the face.
        const glm::vec3 outward(q0.x + q1.x, 0, q0.y + q1.y);
        glm::vec3 faceNormal = glm::normalize(glm::cross(apex - p0, p1 - p0));
        if (glm::dot(faceNormal, outward) < 0.0f) {
            faceNormal = -faceNormal;
        }
        const auto slant = [&](glm::vec2 q) {
            // A smooth cone's normal leans outwards by height and upwards by radius; q already
            // carries one factor of radius, hence radius * radius for y. With radius 0.5 and
            // height 1, the point (0.5, 0) gives (0.5, 0.25, 0) before normalising.
            return flat ? faceNormal : glm::normalize(glm::vec3(q.x * height, radius * radius, q.y * height));
        };
        const float u0 = static_cast<float>(k) / static_cast<float>(segments);
        const float u1 = static_cast<float>(k + 1) / static_cast<float>(segments);
        const uint32_t a = b.Add(p0, slant(q0), {u0, 0}, {0.5f, 0.0f});
        const uint32_t c = b.Add(p1, slant(q1), {u1, 0}, {0.5f, 0.0f});
        // The apex is added once per face, as no single normal would suit all sides; a smooth cone
        // uses the one halfway between the two base corners.
        const uint32_t top =
            b.Add(apex, flat ? faceNormal : slant((q0 + q1) * 0.5f), {(u0 + u1) * 0.5f, 1}, {0.5f, 0.5f});
        b.Triangle(a, c, top, faceNormal);
    }
    b.Fan(outline, -h, {0, -1, 0}, 2 * radius);
    return mesh;
}

// The top is inset by the bevel, which then drops as far as it reaches outwards. For 1, 1, 0.2,
// 0.06 the top spans -0.44 to 0.44, the bevel ends at 0.5 and y = -0.06, and the sides go down to
// -0.2. The bevel must be smaller than half the width and half the depth, or the top vanishes and
// the division by 2 * ix or 2 * iz fails.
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
            // Runs from 0 to 1 between opposite borders, and serves as both uv and edge.
            const glm::vec2 e(corners[i].x / (2 * ix) + 0.5f, corners[i].y / (2 * iz) + 0.5f);
            idx[i] = b.Add({corners[i].x, 0, corners[i].y}, {0, 1, 0}, e, e);
        }
        b.Quad(idx[0], idx[1], idx[2], idx[3], {0, 1, 0});
    }
    // Bevels and sides, one per direction in the plane.
    const glm::vec2 dirs[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const glm::vec2 d : dirs) {
        // The direction along the side, d turned by a quarter: (1, 0) gives (0, 1).
        const glm::vec2 t(-d.y, d.x);
        // One component of d is zero, so this picks hx or hz. At width 2 and depth 1, d = (1, 0)
        // gives outerOff = 1 and outerLen = 0.5.
        const float outerOff = std::abs(d.x) * hx + std::abs(d.y) * hz;
        const float innerOff = outerOff - bevel;
        const float outerLen = std::abs(t.x) * hx + std::abs(t.y) * hz;
        // Shortened by the same bevel, so that neighbouring bevels meet along the corner without a
        // gap.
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
        // Same positions as e and g, added again with the side's normal to keep a crease below the
        // bevel.
        const uint32_t s0 = b.Add(p(outerOff, -outerLen, -bevel), sideNormal, {0, 1}, {0.5f, 0.5f});
        const uint32_t s1 = b.Add(p(outerOff, outerLen, -bevel), sideNormal, {1, 1}, {0.5f, 0.5f});
        // The lower corners are darker, so the side shades from 1 down to 0.6.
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

MeshData MakeQuad() {
    MeshData mesh;
    MeshBuilder b(mesh);
    // The quad has this one side only; a second side would need its own triangles.
    const glm::vec3 facing(0, 0, -1);
    const uint32_t a = b.Add({-0.5f, -0.5f, 0}, facing, {0, 0}, {0.5f, 0.5f});
    const uint32_t c = b.Add({0.5f, -0.5f, 0}, facing, {1, 0}, {0.5f, 0.5f});
    const uint32_t d = b.Add({0.5f, 0.5f, 0}, facing, {1, 1}, {0.5f, 0.5f});
    const uint32_t e = b.Add({-0.5f, 0.5f, 0}, facing, {0, 1}, {0.5f, 0.5f});
    b.Quad(a, c, d, e, facing);
    return mesh;
}

} // namespace engine
