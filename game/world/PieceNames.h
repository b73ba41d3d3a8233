#pragma once
// What a piece's scene-object name says about it. A relay block's or portal end's name carries
// its kind's code right after the family's prefix ("Block_", "Portal_") and its colour letter one
// character after the code; other characters are free, and instances may carry extra characters
// behind the encoded ones.
#include <optional>
#include <string_view>

#include "game/world/PieceCatalogue.h"

namespace game {

struct PieceName {
    const PieceKind* kind;
    char colourLetter;
};

// A name that holds no code of the family, or is too short for its colour letter, says nothing.
// Where two codes fit ("2" and "2a"), the longer one is read.
std::optional<PieceName> ParseRelayName(std::string_view name);
std::optional<PieceName> ParsePortalName(std::string_view name);

constexpr bool IsEmitterName(std::string_view name) {
    return name.starts_with(kEmitterNamePrefix);
}

} // namespace game
