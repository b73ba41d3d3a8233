#pragma once
// What the mover and the landing places recognise by tag: the three movable pieces and the seven
// landing places. A held or turning piece carries "Untagged" and so is neither.
#include <string_view>

#include "game/world/Tags.h"

namespace game {

constexpr bool IsMovablePiece(std::string_view tag) {
    return tag == tag::Reset || tag == tag::ResetPortal || tag == tag::OutputPortal;
}

constexpr bool IsChangeButton(std::string_view tag) {
    return tag == tag::ChangeButtonRed || tag == tag::ChangeButtonGreen || tag == tag::ChangeButtonBlue ||
           tag == tag::ChangeButtonYellow;
}

constexpr bool IsLandingPlace(std::string_view tag) {
    return tag == tag::Floar || IsChangeButton(tag) || tag == tag::RotateForward || tag == tag::RotateBack;
}

} // namespace game
