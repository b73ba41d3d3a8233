#include "game/interaction/ColourButton.h"

#include <optional>

#include "engine/core/World.h"
#include "game/beam/Portal.h"
#include "game/beam/RelayBlock.h"
#include "game/interaction/ButtonLook.h"
#include "game/interaction/ReadyDelay.h"
#include "game/world/PieceCatalogue.h"
#include "game/world/PieceNames.h"
#include "game/world/Tags.h"

namespace game {

void ColourButton::OnCreate() {
    box = Owner().GetComponent<engine::BoxCollider>();
    ListenWhenReady(*this, box.Get());
}

void ColourButton::OnTriggerEnter(engine::BoxCollider& other) {
    if (!liveMarker || !liveMarker->ActiveSelf()) return;
    engine::SceneObject& piece = other.Owner();
    const bool relay = piece.CompareTag(tag::Reset);
    const bool mainEnd = piece.CompareTag(tag::ResetPortal);
    if (!relay && !mainEnd && !piece.CompareTag(tag::OutputPortal)) return;

    const std::optional<PieceName> name =
        relay ? ParseRelayName(piece.GetName()) : ParsePortalName(piece.GetName());
    if (!name) return;
    // A piece that has the button's colour already stays as it is.
    const Colour* own = FindColour(color_button);
    if (!own || name->colourLetter == own->letter) return;
    const std::size_t slot = IndexOf(*name->kind);
    if (slot >= replacements.size()) return;
    newReset = replacements[slot];

    if (relay)
        StartRoutine("ChangeReset", ChangeReset(piece));
    else if (mainEnd)
        StartRoutine("ChangeMainPortal", ChangeMainPortal(piece));
    else if (piece.Parent())
        StartRoutine("ChangeSecondPortal", ChangeSecondPortal(*piece.Parent()));
}

engine::Routine ColourButton::Change(engine::Handle<engine::SceneObject> resetOld, bool portal) {
    co_await engine::NextFrame();
    if (liveMarker) liveMarker->SetActive(false);
    StopParticleLoops(Owner());
    if (portal) {
        if (Portal* pair = resetOld ? resetOld->GetComponent<Portal>() : nullptr) {
            pair->obj = newReset;
            pair->startDesint(pair->direction_input_main);
        }
    } else if (RelayBlock* block = resetOld ? resetOld->GetComponent<RelayBlock>() : nullptr) {
        block->obj = newReset;
        block->startDesint();
    }
    SetEnabled(false);
}

} // namespace game
