/*
 * Builds the meshes of pieces, marks, counts and notches in code and registers a maker for each
 * under its name. RegisterPieceMeshes ties the parts together: FaceBit turns face names into a
 * mask, and MakeHoledBox uses that mask to choose between a plain face and AddHoledFace. The flat
 * shapes lie at y = 0 facing up, with their outlines given as x and z.
 */
#include "game/presentation/PieceMeshes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/render/MeshBuilder.h"
#include "game/world/PieceCatalogue.h"

namespace game {
namespace {

// Distance scale that takes a unit direction to the boundary of the unit square.
float SquareScale(glm::vec2 d) {
    // The larger component becomes 1: (0.6, 0.8) is scaled by 1.25 to (0.75, 1). A zero direction
    // would divide by zero.
    return 1.0f / std::max(std::abs(d.x), std::abs(d.y));
}

// Builds one face as a ring, the recess walls and a floor. They share no vertices, because the
// same point needs another normal, edge value or occlusion in each part. `n` is the number of
// points round the hole and `depth` the distance from the face to the floor.
void AddHoledFace(engine::MeshBuilder& b, const engine::FaceFrame& f, float half, const HoledBoxDesc& desc,
                  int n, float depth) {
    const glm::vec3 centre = f.normal * half;
    // Takes a point in the face's own plane, measured from its centre, to the box's space; a
    // positive inset moves it into the box.
    const auto at = [&](glm::vec2 q, float inset) {
        return centre + f.u * q.x + f.v * q.y - f.normal * inset;
    };
    const auto faceUv = [&](glm::vec2 q) { return q / (2.0f * half) + 0.5f; };

    std::vector<glm::vec2> inner(static_cast<size_t>(n));
    std::vector<glm::vec2> outer(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const float angle = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(n);
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        // Outer and inner point k lie on the same ray, so the ring's quads never cross. With n =
        // 8, point 1 is at 45 degrees and lands exactly on the face's corner (half, half).
        outer[k] = d * (half * SquareScale(d));
        inner[k] = d * (desc.holeRadius * (desc.shape == HoleShape::Square ? SquareScale(d) : 1.0f));
    }

    // The face itself: a ring between the square border and the hole's mouth.
    std::vector<uint32_t> ringOuter(static_cast<size_t>(n));
    std::vector<uint32_t> ringInner(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        // The face coordinates serve as edge coordinates too; on the ring they reach 0 or 1 only
        // at the outer border, since the hole is smaller than the face.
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
        // The points run counterclockwise in u and v, so turning the tangent a quarter to the left
        // points it into the hole: on the +u side a tangent of (0, 1) gives (-1, 0).
        const glm::vec3 flat = glm::normalize(f.u * -t.y + f.v * t.x);
        // Round holes take a normal per point, towards the axis, so the wall shades smoothly;
        // square ones take the quad's own, which keeps their corners sharp.
        const auto wallNormal = [&](glm::vec2 q) {
            return desc.shape == HoleShape::Round ? -(f.u * q.x + f.v * q.y) : flat;
        };
        const float u0 = static_cast<float>(k) / static_cast<float>(n);
        const float u1 = static_cast<float>(k + 1) / static_cast<float>(n);
        // Each quad has four vertices of its own. The last one ends at u = 1 on the very point
        // where the first starts at u = 0, so a shared vertex could not serve both.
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

// The mask bit of a face of the piece's upright frame ("+x", "-y", ...), in BoxFaces() order.
uint32_t FaceBit(std::string_view face) {
    constexpr std::string_view kFaces[] = {"+x", "-x", "+y", "-y", "+z", "-z"};
    // The position in the list is the bit: "-y" is at index 3 and gives 8. An unknown name gives 0
    // and so opens no face.
    for (std::size_t i = 0; i < std::size(kFaces); ++i)
        if (kFaces[i] == face) return 1u << i;
    return 0;
}

struct NamedShape {
    std::string_view name;
    MarkShape shape;
};
// Each name becomes part of a mesh name, such as "mark:plus", so changing one here changes the
// name the mesh is found by.
constexpr NamedShape kMarkShapes[] = {{"circle", MarkShape::Circle},
                                      {"plus", MarkShape::Plus},
                                      {"square", MarkShape::Square},
                                      {"star", MarkShape::Star}};

// A cross of two bars whose corners lie `reach` from the middle; the bars are wide enough to stay
// a plus, not a dot, when the mark is small.
std::vector<glm::vec2> PlusOutline(float reach) {
    constexpr float kBarShare = 0.38f; // the bar's half width against the arm's length
    // A tip corner lies at (arm, bar), so its distance is arm times the root of 1 + 0.38²;
    // dividing by that root puts it at `reach`. For a reach of 1 the arm is about 0.935 and the
    // bar 0.355.
    const float arm = reach / std::sqrt(1.0f + kBarShare * kBarShare), bar = arm * kBarShare;
    std::vector<glm::vec2> outline;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const float angle = glm::half_pi<float>() * static_cast<float>(quarter);
        const glm::vec2 out(std::cos(angle), std::sin(angle)), side(-out.y, out.x);
        // Two corners of the arm's tip, then the inner corner it shares with the next arm: twelve
        // points over the four quarters, in order round the outline.
        for (const glm::vec2 corner :
             {out * arm - side * bar, out * arm + side * bar, out * bar + side * bar})
            outline.push_back(corner);
    }
    return outline;
}

// Five points round a blunt middle, the first pointing along +z.
std::vector<glm::vec2> StarOutline(float reach) {
    constexpr float kInnerShare = 0.5f;
    std::vector<glm::vec2> outline;
    for (int k = 0; k < 10; ++k) {
        // Ten points 36 degrees apart, starting at 90 degrees; even ones are the tips and odd ones
        // the dents at half the reach.
        const float angle = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(k) / 5.0f;
        outline.push_back(glm::vec2(std::cos(angle), std::sin(angle)) *
                          (k % 2 == 0 ? reach : reach * kInnerShare));
    }
    return outline;
}

} // namespace

// The hole's radius must not exceed 0.49 of the size, because std::clamp needs an upper bound that
// is not below its lower one. With size 1 and radius 0.3 the recess can be at most 0.19 deep,
// whatever the description asks for.
engine::MeshData MakeHoledBox(const HoledBoxDesc& desc) {
    engine::MeshData mesh;
    engine::MeshBuilder b(mesh);
    const float half = desc.size * 0.5f;
    // Rounded up to a multiple of 8, at least 8, so 20 becomes 24. Only then does a point fall on
    // each 45 degree diagonal; otherwise the square border and a square hole would lose their
    // corners.
    const int segments = std::max(8, (desc.segments + 7) / 8 * 8);
    // Recesses of two adjacent faces meet once depth + radius exceeds half the edge.
    const float depth = std::clamp(desc.holeDepth, 0.0f, half - desc.holeRadius - 0.01f * desc.size);
    const auto faces = engine::BoxFaces();
    for (size_t i = 0; i < faces.size(); ++i) {
        // Without depth the floor would lie in the face itself, so the face is left whole.
        if ((desc.faceMask & (1u << i)) != 0 && depth > 0.0f) {
            AddHoledFace(b, faces[i], half, desc, segments, depth);
        } else {
            b.PlainFace(faces[i], glm::vec3(half));
        }
    }
    return mesh;
}

engine::MeshData MakeMark(MarkShape shape, float size) {
    engine::MeshData mesh;
    engine::MeshBuilder b(mesh);
    const float r = size * 0.5f;
    const float quarter = glm::half_pi<float>();
    switch (shape) {
    case MarkShape::Circle:
        b.Fan(engine::RegularOutline(32, r, 0.0f), 0.0f, {0, 1, 0}, size);
        break;
    case MarkShape::Plus:
        b.Fan(PlusOutline(r), 0.0f, {0, 1, 0}, size);
        break;
    case MarkShape::Square:
        b.Fan(engine::RegularOutline(4, r, quarter * 0.5f), 0.0f, {0, 1, 0}, size);
        break;
    case MarkShape::Star:
        // A fan from the middle covers any outline that every ray from the middle crosses once.
        b.Fan(StarOutline(r), 0.0f, {0, 1, 0}, size);
        break;
    }
    return mesh;
}

// Lays out "×" and the decimal digits in one row centred on the origin. The count must not be
// negative: each character indexes kSegments, and a minus sign would fall outside it.
engine::MeshData MakeCount(int count, float height) {
    engine::MeshData mesh;
    engine::MeshBuilder b(mesh);
    const float stroke = height * 0.16f, width = height * 0.56f, gap = height * 0.25f;
    // A bar from `from` to `to`, `stroke` wide; its rim glows as a mark's does.
    const auto bar = [&](glm::vec2 from, glm::vec2 to) {
        // Each bar runs half a stroke past both its ends, so two bars that meet at a right angle
        // fill the corner between them.
        const glm::vec2 along = glm::normalize(to - from) * (stroke / 2), side(-along.y, along.x);
        uint32_t corners[4];
        int k = 0;
        for (const glm::vec2 q :
             {from - along - side, to + along - side, to + along + side, from - along + side})
            corners[k++] = b.Add({q.x, 0.0f, q.y}, {0, 1, 0}, q / height + 0.5f, {0.5f, 0.75f});
        b.Quad(corners[0], corners[1], corners[2], corners[3], {0, 1, 0});
    };
    const std::string digits = std::to_string(count);
    const float times = height * 0.6f;
    // The gap after the last digit is taken off again. For a height of 1 and one digit the row is
    // 0.6 + 0.25 + 0.56 = 1.41 wide and starts at -0.705.
    const float total = times + gap + static_cast<float>(digits.size()) * (width + gap) - gap;
    float left = -total / 2;
    // The "×": two bars crossing, lower than the digits, as it is set in text.
    const glm::vec2 middle(left + times / 2, -height * 0.12f);
    const float reach = times / 2 - stroke / 2;
    bar(middle + glm::vec2(-reach, -reach), middle + glm::vec2(reach, reach));
    bar(middle + glm::vec2(-reach, reach), middle + glm::vec2(reach, -reach));
    left += times + gap;
    // Seven segments: top, top right, bottom right, bottom, bottom left, top left, middle.
    constexpr unsigned kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    for (char digit : digits) {
        // The bars' centre lines are drawn in by half a stroke, so that their outer sides end
        // exactly at the digit's width and height.
        const float x0 = left + stroke / 2, x1 = left + width - stroke / 2;
        const float top = height / 2 - stroke / 2, bottom = -top, mid = 0.0f;
        // The rows must keep the order of the bits in kSegments, as bit i draws row i: a "1" has
        // bits 1 and 2, the two bars on the right.
        const glm::vec2 ends[7][2] = {{{x0, top}, {x1, top}},    {{x1, top}, {x1, mid}},
                                      {{x1, mid}, {x1, bottom}}, {{x0, bottom}, {x1, bottom}},
                                      {{x0, mid}, {x0, bottom}}, {{x0, top}, {x0, mid}},
                                      {{x0, mid}, {x1, mid}}};
        for (int segment = 0; segment < 7; ++segment)
            if (kSegments[digit - '0'] & (1u << segment)) bar(ends[segment][0], ends[segment][1]);
        left += width + gap;
    }
    return mesh;
}

engine::MeshData MakeNotch(float width, float length) {
    engine::MeshData mesh;
    engine::MeshBuilder b(mesh);
    const float half = width * 0.5f, reach = length * 0.5f;
    b.Fan({{-half, -reach}, {half, -reach}, {0.0f, reach}}, 0.0f, {0, 1, 0}, std::max(width, length));
    return mesh;
}

// The makers capture copies, never references, because the registry may call them after this
// function's variables are gone.
void RegisterPieceMeshes(engine::MeshRegistry& meshes) {
    constexpr float edge = kPieceMeshEdge;
    meshes.Register(std::string(kPieceBoxMesh), [] { return engine::MakeBox(glm::vec3(edge)); });
    meshes.Register(std::string(kPieceCylinderMesh), [] { return engine::MakeCylinder(edge / 2, edge, 32); });
    // A radius of 0.707 edges gives a square base whose side is the radius times the root of 2,
    // which is one edge.
    meshes.Register(std::string(kPiecePyramidMesh), [] {
        // Four segments put the base's corners on the circle: its edges are the circle's chords.
        return engine::MakeCone(edge * glm::root_two<float>() / 2, edge, 4);
    });
    meshes.Register(std::string(kNotchMesh), [] { return MakeNotch(kNotchWidth, kNotchLength); });
    HoledBoxDesc holed;
    holed.size = edge;
    holed.holeRadius = kHoleRadius;
    holed.holeDepth = kHoleDepth;
    holed.segments = kHoleSegments;
    for (const PieceKind& kind : kPieceKinds) {
        HoledBoxDesc desc = holed;
        for (std::string_view travel : kind.faces)
            desc.faceMask |= FaceBit(UprightFace(travel));
        meshes.Register(HoledMeshName(kind), [desc] { return MakeHoledBox(desc); });
    }
    // This must come after the loop: each kind starts from a copy of `holed` and adds its bits, so
    // a mask set earlier would open the entry face in every kind's mesh.
    holed.faceMask = FaceBit(UprightFace(kPortalEntryFace));
    meshes.Register(PortalEntryMeshName(), [holed] { return MakeHoledBox(holed); });
    for (const NamedShape& mark : kMarkShapes)
        meshes.Register("mark:" + std::string(mark.name),
                        [shape = mark.shape] { return MakeMark(shape, kMarkMeshSize); });
    // MakeCount can draw other numbers, but this loop gives only 2 to 9 a mesh name.
    for (int count = 2; count <= 9; ++count)
        meshes.Register(CountMeshName(count), [count] { return MakeCount(count, kMarkMeshSize); });
}

} // namespace game
