/*
 * An arriving movable piece paints the cell at once and then has the level test completion, while
 * a departure waits in `pieceLeft` for OnStep to show it.
 */
#include "game/interaction/RequiredCell.h"

#include <cstdint>

#include "engine/physics/BoxCollider.h"
#include "game/control/LevelEvents.h"
#include "game/interaction/BoardTags.h"
#include "game/world/PieceCatalogue.h"

namespace game {

void RequiredCell::OnCreate() {
    level = LevelEvents::Find(GetWorld());
    if (Owner().ChildCount() > 0)
        outline.emplace_back(Owner().Child(0).GetComponent<engine::SpriteRenderer>());
}

void RequiredCell::Paint(glm::vec4 colour) {
    LevelEvents* events = level.Get();
    for (const auto& sprite : outline) {
        // The first child may carry no sprite, which leaves an empty handle in the list.
        if (!sprite) continue;
        sprite->color = colour;
        std::uint32_t place = 0; // a guess the level corrects: cells are painted seldom
        if (events) events->IndicatorPainted(*sprite, place);
    }
}

void RequiredCell::ShowUncovered(bool shown) {
    if (particles) particles->SetActive(shown);
    if (hologram) hologram->SetActive(shown);
    if (coveredSign) coveredSign->SetActive(!shown);
}

void RequiredCell::OnTriggerEnter(engine::BoxCollider& other) {
    if (!IsMovablePiece(other.Owner().Tag())) return;
    // Cancels a departure noted since the last step, which would otherwise grey the newly covered
    // cell.
    pieceLeft = false;
    // White has to be on before the completion test below, which counts white cells as covered.
    Paint(colour::White);
    ShowUncovered(false);
    LevelEvents* events = level.Get();
    if (!events) return;
    events->PlaySound(LevelSound::CellCovered);
    if (!events->EndPanelShown()) events->TestCompletionAfterPainting();
}

void RequiredCell::OnTriggerLeave(engine::BoxCollider& other) {
    if (IsMovablePiece(other.Owner().Tag())) pieceLeft = true;
}

void RequiredCell::OnStep() {
    if (!pieceLeft) return;
    Paint(colour::Grey);
    pieceLeft = false;
    ShowUncovered(true);
}

} // namespace game
