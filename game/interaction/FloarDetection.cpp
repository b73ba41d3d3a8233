/*
 * Gives its object a random mesh at creation and keeps isEmpty in step with movable pieces
 * entering and leaving, which MoveResets3D checks before a landing.
 */
#include "game/interaction/FloarDetection.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "game/interaction/BoardTags.h"
#include "game/world/ListPick.h"

namespace game {

void FloarDetection::OnCreate() {
    // With an empty list there is no index to pick, so the filter keeps its mesh.
    if (meshing.empty()) return;
    if (auto* filter = Owner().GetComponent<engine::MeshFilter>())
        filter->mesh = meshing[PickIndex(GetWorld().GetRandom(), meshing.size())];
}

void FloarDetection::OnTriggerEnter(engine::BoxCollider& other) {
    if (IsMovablePiece(other.Owner().Tag())) isEmpty = false;
}

void FloarDetection::OnTriggerLeave(engine::BoxCollider& other) {
    if (IsMovablePiece(other.Owner().Tag())) isEmpty = true;
}

} // namespace game
