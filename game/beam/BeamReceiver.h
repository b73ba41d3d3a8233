#pragma once
// What a beam, a rotate button and a colour-change button meet on the board: a relay block, a
// portal (by either of its ends) or a target, found behind the struck or dropped object by its
// tag. Each tells the rule table (PieceRules) what it is where it stands; the rule table decides
// whether it takes a beam in, which ways it sends it on, and what a button does to it.
#include <array>
#include <cstddef>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Name.h"
#include "engine/core/SceneObject.h"
#include "game/beam/BeamCast.h"
#include "game/rules/PieceRules.h"
#include "game/world/Directions.h"
#include "game/world/PieceCatalogue.h"

namespace game {

class BeamReceiver : public engine::Component {
public:
    virtual std::string_view ColourWord() const = 0;
    // The piece as the rules see its end `role`, where it stands now.
    virtual RulePiece Rule(PieceRole role) const = 0;
    // A beam of the receiver's colour struck its end `role` at `point`.
    virtual void TakeBeam(const OutgoingBeam& beam, glm::vec3 point, Handing handing, PieceRole role) = 0;
    // A rotate button renames the end `role` by a quarter turn, forward or back.
    virtual void Turn(PieceRole /*role*/, bool /*back*/) {}
};

struct ReceiverEnd {
    BeamReceiver* receiver = nullptr;
    PieceRole role = PieceRole::Emitter;
};

// The receiver behind `object` and which end of it `object` is; no receiver for anything else, a
// held or turning piece ("Untagged") included. A portal's second end is the main end's child,
// which carries the pair's component.
ReceiverEnd ReceiverOf(const engine::SceneObject& object);

// Rows of kColours and kDirections by their words; kNoColour and -1 for other words. Inline:
// every hand-off of a beam asks them.
inline std::uint8_t ColourIndex(std::string_view word) {
    for (std::size_t i = 0; i < kColours.size(); ++i)
        if (SameColour(kColours[i].word, word)) return static_cast<std::uint8_t>(i);
    return kNoColour;
}

// The travel words in the order of kDirections, interned.
inline const std::array<engine::Name, 4> kTravelNames{
    engine::Name(kDirections[0].travel), engine::Name(kDirections[1].travel),
    engine::Name(kDirections[2].travel), engine::Name(kDirections[3].travel)};

inline int TravelOf(engine::Name travel) {
    for (std::size_t i = 0; i < kTravelNames.size(); ++i)
        if (kTravelNames[i] == travel) return static_cast<int>(i);
    return -1;
}

} // namespace game
