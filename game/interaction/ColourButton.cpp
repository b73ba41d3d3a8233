#include "game/interaction/ColourButton.h"

#include <array>
#include <optional>

#include "engine/core/World.h"
#include "game/beam/Portal.h"
#include "game/beam/RelayBlock.h"
#include "game/interaction/ButtonLook.h"
#include "game/interaction/ReadyDelay.h"
#include "game/world/Colours.h"
#include "game/world/PieceNames.h"
#include "game/world/Tags.h"

namespace game {

namespace {

struct ColourLists {
    std::string_view word;
    ColourButton::Templates ColourButton::*reset;
    ColourButton::Templates ColourButton::*portal;
};

// Tested in this order.
constexpr std::array<ColourLists, 4> kLists{{
    {colour::Red, &ColourButton::red_reset, &ColourButton::red_portal},
    {colour::Green, &ColourButton::green_reset, &ColourButton::green_portal},
    {colour::Blue, &ColourButton::blue_reset, &ColourButton::blue_portal},
    {colour::Yellow, &ColourButton::yellow_reset, &ColourButton::yellow_portal},
}};

} // namespace

void ColourButton::OnCreate() {
    box = Owner().GetComponent<engine::BoxCollider>();
    ListenWhenReady(*this, box.Get());
}

const ColourButton::Templates* ColourButton::ChooseList(char letter, bool portal) const {
    for (const ColourLists& lists : kLists) {
        if (color_button == lists.word && letter != FindColour(lists.word)->letter)
            return &(this->*(portal ? lists.portal : lists.reset));
    }
    return nullptr;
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
    const Templates* list = ChooseList(name->colourLetter, !relay);
    if (!list || name->templateSlot >= list->size()) return;
    newReset = (*list)[name->templateSlot];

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
