#include "game/interaction/RequiredCell.h"

#include "engine/physics/BoxCollider.h"
#include "game/control/FindLevelController.h"
#include "game/interaction/BoardTags.h"
#include "game/world/PieceCatalogue.h"

namespace game {

void RequiredCell::OnCreate() {
    endLevel = FindLevelController(GetWorld());
    if (Owner().ChildCount() > 0) line.emplace_back(Owner().Child(0).GetComponent<engine::SpriteRenderer>());
}

void RequiredCell::Paint(glm::vec4 colour) {
    for (const auto& sprite : line)
        if (sprite) sprite->color = colour;
}

void RequiredCell::ShowUncovered(bool shown) {
    if (particles) particles->SetActive(shown);
    if (holo) holo->SetActive(shown);
}

void RequiredCell::OnTriggerEnter(engine::BoxCollider& other) {
    if (!IsMovablePiece(other.Owner().Tag())) return;
    isEmpty = false;
    Paint(colour::White);
    ShowUncovered(false);
    LevelController* level = endLevel.Get();
    if (!level) return;
    level->PlaySound(level->button_floar);
    if (!(level->end && level->end->ActiveSelf())) level->ResetObjects();
}

void RequiredCell::OnTriggerLeave(engine::BoxCollider& other) {
    if (IsMovablePiece(other.Owner().Tag())) isEmpty = true;
}

void RequiredCell::OnStep() {
    if (!isEmpty) return;
    Paint(colour::Grey);
    isEmpty = false;
    ShowUncovered(true);
}

} // namespace game
