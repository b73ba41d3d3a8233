/*
 * Picks a random floor mesh once, then tracks occupancy through trigger events; PieceMover reads
 * isEmpty and also clears it itself on a drop.
 */
#include "game/interaction/FloorDetector.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "game/interaction/BoardTags.h"
#include "game/world/ListPick.h"

namespace game {

void FloorDetector::OnCreate() {
    if (floorMeshes.empty()) return;
    if (auto* filter = Owner().GetComponent<engine::MeshFilter>())
        filter->mesh = floorMeshes[PickIndex(GetWorld().GetRandom(), floorMeshes.size())];
}

void FloorDetector::OnTriggerEnter(engine::BoxCollider& other) {
    // The tag is read when the event arrives, so a piece counts only if tagged movable then.
    if (IsMovablePiece(other.Owner().Tag())) isEmpty = false;
}

void FloorDetector::OnTriggerLeave(engine::BoxCollider& other) {
    if (IsMovablePiece(other.Owner().Tag())) isEmpty = true;
}

} // namespace game
