#pragma once
// What the mover and the landing places recognise by tag: the three movable pieces and the
// landing places (floor cells, the colour-change buttons of every colour, rotate buttons). A held
// or turning piece carries "Untagged" and so is neither.
#include <string_view>

#include "game/rules/PieceRules.h"
#include "game/world/PieceCatalogue.h"
#include "game/world/Tags.h"

namespace game {

constexpr bool IsMovablePiece(std::string_view tag) {
    return tag == tag::RelayBlock || tag == tag::PortalMainEnd || tag == tag::PortalSecondEnd;
}

inline bool IsChangeButton(std::string_view tag) {
    return FindColourByButtonTag(tag) != nullptr;
}

// A floor cell, or a button on its plinth, as the rule table has it.
inline bool IsLandingPlace(std::string_view tag) {
    const bool button = IsChangeButton(tag) || tag == tag::RotateForward || tag == tag::RotateBack;
    return TakesPiece(tag == tag::FloorCell ? CellKind::Floor : CellKind::Plinth, button);
}

} // namespace game
