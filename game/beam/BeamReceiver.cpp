#include "game/beam/BeamReceiver.h"

#include <array>

#include "game/beam/Portal.h"
#include "game/beam/RelayBlock.h"
#include "game/beam/Target.h"
#include "game/world/Directions.h"
#include "game/world/PieceCatalogue.h"
#include "game/world/Tags.h"

namespace game {
namespace {

// Every cast tests the struck object's tag: interned once, each test is a comparison of numbers.
const engine::Name kRelayBlockTag{tag::Reset};
const engine::Name kPortalMainEndTag{tag::ResetPortal};
const engine::Name kPortalSecondEndTag{tag::OutputPortal};
const engine::Name kTargetTag{tag::End};

// The travel words in the order of kDirections, interned.
const std::array<engine::Name, 4> kTravelNames{
    engine::Name(kDirections[0].travel), engine::Name(kDirections[1].travel),
    engine::Name(kDirections[2].travel), engine::Name(kDirections[3].travel)};

} // namespace

ReceiverEnd ReceiverOf(const engine::SceneObject& object) {
    if (object.CompareTag(kRelayBlockTag)) return {object.GetComponent<RelayBlock>(), PieceRole::Relay};
    if (object.CompareTag(kPortalMainEndTag)) return {object.GetComponent<Portal>(), PieceRole::PortalMain};
    if (object.CompareTag(kPortalSecondEndTag))
        return {object.Parent() ? object.Parent()->GetComponent<Portal>() : nullptr, PieceRole::PortalSecond};
    if (object.CompareTag(kTargetTag)) return {object.GetComponent<Target>(), PieceRole::Target};
    return {};
}

std::uint8_t ColourIndex(std::string_view word) {
    const Colour* colour = FindColour(word);
    return colour ? static_cast<std::uint8_t>(IndexOf(*colour)) : kNoColour;
}

int TravelOf(engine::Name travel) {
    for (std::size_t i = 0; i < kTravelNames.size(); ++i)
        if (kTravelNames[i] == travel) return static_cast<int>(i);
    return -1;
}

} // namespace game
