#pragma once
// What a beam, a rotate button and a colour-change button meet on the board: a relay block, a
// portal (by either of its ends) or a target, found behind the struck or dropped object by its
// tag. Each tells the rule table (PieceRules) what it is where it stands; the rule table decides
// whether it takes a beam in, which ways it sends it on, and what a button does to it.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Name.h"
#include "engine/core/SceneObject.h"
#include "game/beam/BeamCast.h"
#include "game/rules/PieceRules.h"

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

// Rows of kColours and kDirections by their words; kNoColour and -1 for other words.
std::uint8_t ColourIndex(std::string_view word);
int TravelOf(engine::Name travel);

} // namespace game
