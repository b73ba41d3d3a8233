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
    // A piece that switches its collider off where it stands has begun a colour swap: it and then
    // its replacement hold the place until the replacement is whole and its collider comes back
    // (an entry), so that no second piece is dropped into the swap.
    if (!other.Enabled() && other.Owner().ActiveInHierarchy()) return;
    if (IsMovablePiece(other.Owner().Tag())) isEmpty = true;
}

} // namespace game
