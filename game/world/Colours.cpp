/*
 * Finds a colour by word or letter and returns a copy of its entry; letters match in lower case
 * only, so 'R' finds nothing.
 */
#include "game/world/Colours.h"

namespace game {

std::optional<ColourEntry> FindColour(std::string_view word) {
    for (const ColourEntry& entry : Colours) {
        if (entry.word == word) return entry;
    }
    return std::nullopt;
}

std::optional<ColourEntry> FindColourByLetter(char letter) {
    for (const ColourEntry& entry : Colours) {
        if (entry.letter == letter) return entry;
    }
    return std::nullopt;
}

} // namespace game
