#pragma once
// What a piece's scene-object name says about it. Names encode the kind and the colour letter at
// fixed character positions (counted from 0); other characters are free, and instances may carry
// extra characters behind the encoded ones.
#include <cstddef>
#include <optional>
#include <string_view>

namespace game {

struct PieceName {
    std::string_view kind;    // "1", "2", "3", "4" or, for portals, "2a"
    std::size_t templateSlot; // the kind's slot in a colour-change button's template lists
    char colourLetter;
};

// Relay blocks: kind "2", "3" or "4" at 6 (slots 0 to 2), colour letter at 8.
std::optional<PieceName> ParseRelayName(std::string_view name);

// Either end of a portal: "1" at 7 (slot 4, letter at 9); else "2a" at 7 and 8 (slot 3, letter at
// 10); else "2", "3" or "4" at 7 (slots 0 to 2, letter at 9).
std::optional<PieceName> ParsePortalName(std::string_view name);

// The level entrance finds emitters by this prefix.
inline constexpr std::string_view EmitterNamePrefix = "Start";
constexpr bool IsEmitterName(std::string_view name) {
    return name.starts_with(EmitterNamePrefix);
}

} // namespace game
