/*
 * Takes a piece from its entry into the trigger to its colour swap. OnTriggerEnter turns away what
 * the rules do not recolour, stores the replacement and the entering object, and starts a routine
 * named for the kind of piece. Change runs on from there a frame later and either leaves the
 * button live or spends it and hands over the replacement. The live marker's active flag is what
 * tells a spent button from a live one.
 */
#include "game/interaction/ColourButton.h"

#include <cmath>
#include <optional>

#include "engine/core/World.h"
#include "game/beam/BeamReceiver.h"
#include "game/beam/Portal.h"
#include "game/beam/RelayBlock.h"
#include "game/interaction/ButtonLook.h"
#include "game/interaction/ReadyDelay.h"
#include "game/world/PieceCatalogue.h"
#include "game/world/PieceNames.h"

namespace game {

void ColourButton::OnCreate() {
    PrepareLook(Owner());
    trigger = Owner().GetComponent<engine::BoxCollider>();
    ListenWhenReady(*this, trigger.Get());
}

bool ColourButton::Changing() const {
    // These names must match the ones OnTriggerEnter starts the routines under, or a pending swap
    // goes unnoticed.
    return PendingRoutines("ChangeReset") + PendingRoutines("ChangeMainPortal") +
               PendingRoutines("ChangeSecondPortal") >
           0;
}

void ColourButton::Revive() {
    // A button that is still live has not been dimmed, so ShowLive would brighten it beyond its
    // own colours.
    if (Live() || !liveMarker) return;
    liveMarker->SetActive(true);
    ShowLive(Owner());
    SetEnabled(true);
}

void ColourButton::OnTriggerEnter(engine::BoxCollider& other) {
    if (!Live()) return;
    engine::SceneObject& piece = other.Owner();
    const ReceiverEnd found = ReceiverOf(piece);
    if (!found.receiver || !Movable(found.role)) return;
    const bool relay = found.role == PieceRole::Relay;
    const bool mainEnd = found.role == PieceRole::PortalMain;

    const std::optional<PieceName> name =
        relay ? ParseRelayName(piece.GetName()) : ParsePortalName(piece.GetName());
    if (!name) return;
    // The button is live (it is spent once the swap begins).
    const RuleButton button{false, ColourIndex(colour), false, false};
    if (button.colour == kNoColour ||
        OnDrop(button, found.receiver->Rule(found.role).colour) != DropEffect::Recolour)
        return;
    // The kind's place in the catalogue picks the template; a button with fewer templates ignores
    // the kinds beyond its list.
    const std::size_t slot = IndexOf(*name->kind);
    if (slot >= replacements.size()) return;
    replacement = replacements[slot];
    // Stores the end that came in, even when the routine is given its parent, because Change
    // measures the distance from this object.
    entered = piece;

    if (relay)
        StartRoutine("ChangeReset", ChangeReset(piece));
    else if (mainEnd)
        StartRoutine("ChangeMainPortal", ChangeMainPortal(piece));
    else if (piece.Parent())
        StartRoutine("ChangeSecondPortal", ChangeSecondPortal(*piece.Parent()));
}

engine::Routine ColourButton::Change(engine::Handle<engine::SceneObject> piece, bool portal) {
    co_await engine::NextFrame();
    // A piece carried off again in that frame is not the button's to change: its swap would end
    // on another cell, and the button would be spent with nothing on it.
    const engine::SceneObject* onButton = entered.Get();
    // If the piece is gone, the offset of 1 on each axis exceeds kOnButton, so the routine ends
    // with the button still live.
    const glm::vec3 offset = onButton ? onButton->Position() - Owner().Position() : glm::vec3(1.0f);
    if (std::abs(offset.x) > kOnButton || std::abs(offset.z) > kOnButton) co_return;
    // From here Live() is false, so a further entry starts no second swap.
    if (liveMarker) liveMarker->SetActive(false);
    ShowSpent(Owner());
    if (portal) {
        if (Portal* pair = piece ? piece->GetComponent<Portal>() : nullptr) {
            pair->replacement = replacement;
            pair->DissolveIntoReplacement(pair->entryDirection);
        }
    } else if (RelayBlock* block = piece ? piece->GetComponent<RelayBlock>() : nullptr) {
        block->replacement = replacement;
        block->DissolveIntoReplacement();
    }
    SetEnabled(false);
}

} // namespace game
