#pragma once
// The rules of the pieces, once, for the board in the scene and the board model alike: what a
// piece does with a beam that strikes it, what a button does to a piece set down on it, and
// which cells take a piece. Colours are rows of kColours by index; travel directions are the
// rows of kDirections by index (0 "down", 1 "up", 2 "left", 3 "right"), and a set of them is a
// 4-bit mask of Ways.
//
// A new kind of piece is a row of PieceRole and its case in Pass (and in the catalogue for its
// looks).
#include <cstdint>
#include <string_view>

namespace game {

using Ways = std::uint8_t;

enum class CellKind { None, Floor, Required, Plinth };

// What a beam may strike. A portal's main end takes beams in; its second end sends them out.
enum class PieceRole : std::uint8_t { Emitter, Target, Relay, PortalMain, PortalSecond };

// A piece as the rules see it where it stands.
struct RulePiece {
    PieceRole role = PieceRole::Emitter;
    std::uint8_t colour = 0;
    // A relay block: the ways of the beams that leave through its holes. A portal's main end:
    // the ways its second end sends.
    Ways holes = 0;
    // A portal's main end: the one way a beam travels that enters it.
    std::uint8_t entry = 0;
};

// What a piece does with a beam: whether it takes it in (and lights), and the ways it sends
// beams of its own colour on (from its second end, for a portal).
struct BeamPassing {
    bool accepted = false;
    Ways sent = 0;
};

// Stands for a word that names no colour: no beam of it passes anything.
inline constexpr std::uint8_t kNoColour = 0xff;

constexpr int Opposite(int travel) {
    return travel ^ 1;
}

// Inline: the solver asks it for every cell a beam strikes.
inline BeamPassing Pass(const RulePiece& piece, std::uint8_t beamColour, int travel) {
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

// The renaming of a quarter turn by a rotate button, forward or back (Direction::forward and
// Direction::back); a level's clockwise turn seen from above is a back turn.
int Turned(int travel, bool back);
Ways TurnedWays(Ways ways, bool back);
// The index of a travel word of kDirections; -1 for any other word.
int TravelIndex(std::string_view word);

struct RuleButton {
    bool rotate = false;     // else a colour-change button
    std::uint8_t colour = 0; // colour-change buttons: the colour it gives
    bool back = false;       // rotate buttons: the back renaming
    bool spent = false;      // each button works once
};

enum class DropEffect { None, Turn, Recolour };
// What a button does to a movable piece of `pieceColour` set down on it: a rotate button turns
// it, a colour-change button gives it its colour unless it has that colour already.
inline DropEffect OnDrop(const RuleButton& button, std::uint8_t pieceColour) {
    if (button.spent) return DropEffect::None;
    if (button.rotate) return DropEffect::Turn;
    return pieceColour == button.colour ? DropEffect::None : DropEffect::Recolour;
}

// A tap: a rotate button swaps its renaming (once spent, only its look), a colour-change button
// moves on to the next colour unless it is spent. False when the button takes no tap.
bool Tap(RuleButton& button);

// Only relay blocks and portal ends are carried and set down.
constexpr bool Movable(PieceRole role) {
    return role == PieceRole::Relay || role == PieceRole::PortalMain || role == PieceRole::PortalSecond;
}
// Whether a movable piece may be set down on a cell of `kind` (a button stands on a plinth).
constexpr bool TakesPiece(CellKind kind, bool button) {
    return kind == CellKind::Floor || kind == CellKind::Required || (kind == CellKind::Plinth && button);
}

} // namespace game
