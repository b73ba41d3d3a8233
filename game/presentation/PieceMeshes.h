#pragma once
// The game's own meshes: holed blocks (a cube with blind recesses on the faces that carry a hole)
// and the flat marks that show a colour by its shape. RegisterPieceMeshes adds them to a run's
// mesh registry under the names the templates use, built at the catalogue's sizes.
#include <cstdint>

#include "engine/render/MeshRegistry.h"
#include "engine/render/Meshes.h"

namespace game {

// Faces of an axis-aligned box, combinable as a mask.
enum BoxFace : uint32_t {
    BoxFacePosX = 1u << 0,
    BoxFaceNegX = 1u << 1,
    BoxFacePosY = 1u << 2,
    BoxFaceNegY = 1u << 3,
    BoxFacePosZ = 1u << 4,
    BoxFaceNegZ = 1u << 5,
};

enum class HoleShape { Round, Square };
// No mark is a triangle or an arrow: those are the notches that point at holes.
enum class MarkShape { Circle, Plus, Square, Star };

struct HoledBoxDesc {
    float size = 1.0f;     // edge length of the cube, centred on the origin
    uint32_t faceMask = 0; // faces that carry a hole
    HoleShape shape = HoleShape::Round;
    float holeRadius = 0.22f; // circle radius or half the square's side
    float holeDepth = 0.22f;  // how far the recess reaches into the block
    int segments = 32;        // round-hole resolution, rounded up to a multiple of 8
};

// A cube whose masked faces have a blind recess: a ring on the face, walls going in, and a dark
// floor. The depth is kept short of the point where recesses on adjacent faces would meet.
engine::MeshData MakeHoledBox(const HoledBoxDesc& desc);

// A flat decal in the x-z plane facing +y, of overall extent `size` (its farthest point lies
// size / 2 from the middle); its rim glows with the material's edge colour.
engine::MeshData MakeMark(MarkShape shape, float size);

// A flat arrow in the x-z plane facing +y, pointing along +z, centred on the origin.
engine::MeshData MakeNotch(float width, float length);

// "×" and the count, in bars lying flat in the x-z plane facing +y, read with +z up the page,
// centred on the origin, `height` tall: how many times in a row a hint's tap is made.
engine::MeshData MakeCount(int count, float height);

// The piece shapes at the catalogue's edge, the notch, the holed block of every kind of the catalogue, the
// portal main end's block with its entry hole, the mark of every shape ("mark:circle", ...), and
// the counts of repeated taps ("count:2" to "count:9").
void RegisterPieceMeshes(engine::MeshRegistry& meshes);

} // namespace game
