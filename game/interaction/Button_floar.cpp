/*
 * Paints a floor cell white when a movable piece enters and grey after it has left. OnTriggerLeave
 * merely sets isEmpty and the next OnStep repaints, so a piece that enters in between cancels the
 * grey.
 */
#include "game/interaction/Button_floar.h"

#include "engine/physics/BoxCollider.h"
#include "game/beam/LevelController.h"
#include "game/interaction/BoardTags.h"
#include "game/world/Colours.h"

namespace game {

void Button_floar::OnCreate() {
    endLevel = FindLevelController(GetWorld());
    if (Owner().ChildCount() > 0) line.emplace_back(Owner().Child(0).GetComponent<engine::SpriteRenderer>());
}

void Button_floar::Paint(glm::vec4 colour) {
    for (const auto& sprite : line)
        if (sprite) sprite->color = colour;
}

void Button_floar::ShowUncovered(bool shown) {
    if (particles) particles->SetActive(shown);
    if (holo) holo->SetActive(shown);
}

void Button_floar::OnTriggerEnter(engine::BoxCollider& other) {
    if (!IsMovablePiece(other.Owner().Tag())) return;
    isEmpty = false;
    Paint(colour::White);
    ShowUncovered(false);
    UIScript* level = endLevel.Get();
    if (!level) return;
    level->InstSound(level->button_floar);
    // This must follow Paint, since ResetObjects goes by which indicators are white. Once the end
    // panel is shown, the test is left out.
    if (!(level->end && level->end->ActiveSelf())) level->ResetObjects();
}

void Button_floar::OnTriggerLeave(engine::BoxCollider& other) {
    if (IsMovablePiece(other.Owner().Tag())) isEmpty = true;
}

void Button_floar::OnStep() {
    // isEmpty asks for one repaint and is cleared below, so later steps cost nothing.
    if (!isEmpty) return;
    Paint(colour::Grey);
    isEmpty = false;
    ShowUncovered(true);
}

} // namespace game
