#include "game/rules/PieceRules.h"

#include "game/world/Directions.h"
#include "game/world/PieceCatalogue.h"

namespace game {

BeamPassing Pass(const RulePiece& piece, std::uint8_t beamColour, int travel) {
    if (piece.colour != beamColour || beamColour == kNoColour) return {};
    const bool way = travel >= 0 && travel < 4;
    switch (piece.role) {
    case PieceRole::Target:
        return {true, 0};
    case PieceRole::Relay: {
        // The beam enters through the hole whose outgoing beam would travel against it, and
        // leaves through every other hole.
        if (!way) return {};
        const auto entered = static_cast<Ways>(1 << Opposite(travel));
        if (!(piece.holes & entered)) return {};
        return {true, static_cast<Ways>(piece.holes & ~entered)};
    }
    case PieceRole::PortalMain:
        if (!way || piece.entry != travel) return {};
        return {true, piece.holes};
    case PieceRole::Emitter:
    case PieceRole::PortalSecond:
        break;
    }
    return {};
}

int TravelIndex(std::string_view word) {
    for (std::size_t i = 0; i < kDirections.size(); ++i)
        if (kDirections[i].travel == word) return static_cast<int>(i);
    return -1;
}

int Turned(int travel, bool back) {
    const Direction& entry = kDirections[static_cast<std::size_t>(travel)];
    return TravelIndex(back ? entry.back : entry.forward);
}

Ways TurnedWays(Ways ways, bool back) {
    Ways turned = 0;
    for (int d = 0; d < 4; ++d)
        if (ways & (1 << d)) turned = static_cast<Ways>(turned | (1 << Turned(d, back)));
    return turned;
}

DropEffect OnDrop(const RuleButton& button, std::uint8_t pieceColour) {
    if (button.spent) return DropEffect::None;
    if (button.rotate) return DropEffect::Turn;
    return pieceColour == button.colour ? DropEffect::None : DropEffect::Recolour;
}

bool Tap(RuleButton& button) {
    if (button.rotate) {
        button.back = !button.back;
        return true;
    }
    if (button.spent) return false;
    button.colour = static_cast<std::uint8_t>((button.colour + 1) % kColours.size());
    return true;
}

} // namespace game
