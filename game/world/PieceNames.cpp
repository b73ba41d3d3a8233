/*
 * Matches the family's codes from kPieceKinds at the place behind the prefix, and takes the colour
 * letter from behind the longest match; the two public readers differ only in family.
 */
#include "game/world/PieceNames.h"

namespace game {

namespace {

std::optional<PieceName> Parse(std::string_view name, Family family) {
    const std::size_t at = NamePrefix(family).size();
    const PieceKind* found = nullptr;
    for (const PieceKind& kind : kPieceKinds) {
        if (kind.family != family || name.size() < at + kind.code.size()) continue;
        if (name.substr(at, kind.code.size()) != kind.code) continue;
        if (!found || kind.code.size() > found->code.size()) found = &kind;
    }
    if (!found) return std::nullopt;
    // In "Portal_2a_r" the prefix is 7 long and the code 2, so the letter is at 10.
    const std::size_t letterAt = at + found->code.size() + 1;
    if (name.size() <= letterAt) return std::nullopt;
    return PieceName{found, name[letterAt]};
}

} // namespace

std::optional<PieceName> ParseRelayName(std::string_view name) {
    return Parse(name, Family::Relay);
}

std::optional<PieceName> ParsePortalName(std::string_view name) {
    return Parse(name, Family::Portal);
}

} // namespace game
