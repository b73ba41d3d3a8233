/*
 * Swaps a piece that lands on the button for a template of the button's colour. OnTriggerEnter
 * knows the piece by its tag, reads colour letter and template slot from its name and leaves the
 * template in newReset. A frame later Change hands it to the piece's component and calls
 * startDesint. The active state of mat marks the button as unused, and Change ends it.
 */
#include "game/interaction/Button_change.h"

#include <array>
#include <optional>

#include "engine/core/World.h"
#include "game/beam/ManySides3D.h"
#include "game/beam/Portal3D.h"
#include "game/interaction/ButtonLook.h"
#include "game/interaction/ReadyDelay.h"
#include "game/world/Colours.h"
#include "game/world/PieceNames.h"
#include "game/world/Tags.h"

namespace game {

namespace {

// Ties a colour word to the two member lists that hold its templates, so ChooseList needs no
// branch per colour.
struct ColourLists {
    std::string_view word;
    Button_change::Templates Button_change::*reset;
    Button_change::Templates Button_change::*portal;
};

// Tested in this order.
constexpr std::array<ColourLists, 4> kLists{{
    {colour::Red, &Button_change::red_reset, &Button_change::red_portal},
    {colour::Green, &Button_change::green_reset, &Button_change::green_portal},
    {colour::Blue, &Button_change::blue_reset, &Button_change::blue_portal},
    {colour::Yellow, &Button_change::yellow_reset, &Button_change::yellow_portal},
}};

} // namespace

void Button_change::OnCreate() {
    box = Owner().GetComponent<engine::BoxCollider>();
    ListenWhenReady(*this, box.Get());
}

// Null means no swap: the piece already has the button's colour, or color_button matches none of
// the words. On a red button a green relay gets red_reset and a green portal red_portal, while a
// red piece gets nothing.
const Button_change::Templates* Button_change::ChooseList(char letter, bool portal) const {
    for (const ColourLists& lists : kLists) {
        if (color_button == lists.word && letter != FindColour(lists.word)->letter)
            return &(this->*(portal ? lists.portal : lists.reset));
    }
    return nullptr;
}

void Button_change::OnTriggerEnter(engine::BoxCollider& other) {
    if (!mat || !mat->ActiveSelf()) return;
    engine::SceneObject& piece = other.Owner();
    const bool relay = piece.CompareTag(tag::Reset);
    const bool mainEnd = piece.CompareTag(tag::ResetPortal);
    if (!relay && !mainEnd && !piece.CompareTag(tag::OutputPortal)) return;

    const std::optional<PieceName> name = relay ? ParseRelayName(piece.GetName()) : ParsePortalName(piece.GetName());
    if (!name) return;
    const Templates* list = ChooseList(name->colourLetter, !relay);
    // Leaving here, before anything has changed, keeps the button usable for a later piece.
    if (!list || name->templateSlot >= list->size()) return;
    newReset = (*list)[name->templateSlot];

    if (relay) StartRoutine("ChangeReset", ChangeReset(piece));
    else if (mainEnd) StartRoutine("ChangeMainPortal", ChangeMainPortal(piece));
    else if (piece.Parent()) StartRoutine("ChangeSecondPortal", ChangeSecondPortal(*piece.Parent()));
}

// Takes a handle because the piece may be gone after the frame's wait. The button is spent even
// then.
engine::Routine Button_change::Change(engine::Handle<engine::SceneObject> resetOld, bool portal) {
    co_await engine::NextFrame();
    if (mat) mat->SetActive(false);
    StopParticleLoops(Owner());
    if (portal) {
        if (Portal3D* pair = resetOld ? resetOld->GetComponent<Portal3D>() : nullptr) {
            pair->obj = newReset;
            pair->startDesint(pair->direction_input_main);
        }
    } else if (ManySides3D* block = resetOld ? resetOld->GetComponent<ManySides3D>() : nullptr) {
        block->obj = newReset;
        block->startDesint();
    }
    SetEnabled(false);
}

} // namespace game
