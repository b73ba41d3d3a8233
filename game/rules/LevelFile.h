#pragma once
// A level as its author writes it: one text file with the board's cells, the pieces standing on
// them, and the recorded solution. The format:
//
//   # a comment
//   title: Two colours     the English title; "title.ru:", "title.es:", "title.it:", "title.pt:",
//   title.ru: Два цвета      "title.de:" and "title.fr:" give the other six versions
//   cells:                 rows from the far side of the board (top) to the near side (bottom);
//     . . * .              columns a, b, c ... from left to right, rows numbered 1 upwards from the
//     . # . .              bottom line, so the bottom-left cell is a1.
//   pieces:                  . a floor cell   * a required floor cell
//     emitter red east at a1   # a plinth (no landing place)   - nothing
//     relay blue 3 turn 90 at b2
//     portal green 2a north at c1 exit d3 turn 180
//     target red at d1
//     change yellow at c2    (a colour-change button; stands on its own cell)
//     rotate forward at d2   (a rotate button: "forward" or "back")
//   solution:
//     drag b2 c2             press on the piece standing on b2, release over c2 (an empty cell
//                            that takes a piece: floor, or a button's plinth)
//     tap c2                 press and release on the button standing on c2
//   hints:                 one marker per line, each a copy of a step of the solution; they
//     tap c2                 are revealed in random order but the last line comes last, so it
//     drag b2 c2             shows the final step; lines alike that follow each other are one
//                            marker ("tap c2" three times: one marker, "x3"). No step is hinted
//                            more often than the solution takes it, and the last line is the
//                            solution's last step (the level checks hold a level to both)
//
// What the level checks hold the level to (the solver proves them):
//   par: 2                 the fewest actions that solve the board, and the solution's length
//   teaches: turn recolour what every shortest solution must use: relay, portal, turn, flip,
//                          recolour, cycle, split (a block or portal end sends the beam out of two
//                          or more holes and the branches are all needed), cover (a piece is set
//                          down on a required cell), twin (two emitters of one colour are both
//                          needed); BoardModel::Without says what leaving each out means
//   tutorial               a level of one action, allowed to be that simple
//   relay red 2 at b2 decoy   a piece, emitter or button that no solution needs, on purpose
//
// The grid is drawn as the player first sees the board: north is up the screen (away from the
// player), east to the right. Directions are "north", "south", "east", "west": an emitter's beam,
// or the way a beam must travel to enter a portal. Turns are 0, 90, 180 or 270 degrees clockwise
// as seen from above. Unturned, a relay block of kind 2 has its holes on its south and east faces,
// kind 3 also on its north face, kind 4 on all four; a portal's second end sends east (kind 1),
// east and west (2), east and south (2a), east, south and north (3), or all four ways (4), as the
// piece catalogue (game/world/PieceCatalogue.h) has them.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/PieceRules.h"
#include "game/world/Directions.h"
#include "game/world/PieceCatalogue.h"

namespace game {

struct CellPosition {
    int column = 0; // 0 for "a"
    int row = 0;    // 0 for "1"
    friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

struct LevelPiece {
    enum class Kind { Emitter, Relay, Portal, Target, ColourButton, RotateButton };
    Kind kind = Kind::Emitter;
    const Colour* colour = nullptr;     // every piece but a rotate button
    const PieceKind* variant = nullptr; // relay blocks and portals
    bool turnsBack = false;             // rotate buttons: "back" rather than "forward"
    const Direction* facing = nullptr;  // emitters and portals
    int turn = 0;                       // relay blocks and portal second ends, degrees
    CellPosition at;
    CellPosition exit;  // portals: where the second end stands
    bool decoy = false; // no solution needs it, on purpose
    int line = 0;
    int atColumn = 1; // where the cells are named on the line
    int exitColumn = 1;
};

struct SolutionStep {
    enum class Kind { Drag, Tap };
    Kind kind = Kind::Tap;
    CellPosition from;
    CellPosition to;
    int line = 0;
    int fromColumn = 1; // where the cells are named on the line
    int toColumn = 1;
    // The same action, wherever it is written.
    friend bool operator==(const SolutionStep& a, const SolutionStep& b) {
        return a.kind == b.kind && a.from == b.from && a.to == b.to;
    }
};

// The languages of a level's title, in the order of the game's languages; English is "title:".
inline constexpr std::array<std::string_view, 7> kTitleLanguages{"ru", "es", "it", "pt", "de", "fr", "en"};
inline constexpr std::size_t kEnglishTitle = 6;

// Columns are named by one letter.
inline constexpr int kMostColumns = 26;

struct LevelDescription {
    std::string title;                                      // English
    std::array<std::string, kTitleLanguages.size()> titles; // by kTitleLanguages; English too
    int columns = 0;
    int rows = 0;
    std::vector<CellKind> cells; // row-major from row 0 (the bottom line)
    std::vector<LevelPiece> pieces;
    std::vector<SolutionStep> solution;
    std::vector<SolutionStep> hints; // the steps that the hint markers show, in marker order
    std::optional<int> par;
    std::vector<std::string> teaches;
    bool tutorial = false;

    CellKind CellAt(CellPosition position) const;
    bool Inside(CellPosition position) const {
        return position.column >= 0 && position.row >= 0 && position.column < columns && position.row < rows;
    }
};

// Reads a level; on faults returns nullopt and fills `errors` with "FILE:LINE:COLUMN: what" lines.
std::optional<LevelDescription> ParseLevel(std::string_view text, std::string_view fileName,
                                           std::vector<std::string>& errors);

// The mechanics a "teaches:" line may name.
inline constexpr std::array<std::string_view, 9> kMechanics{"relay", "portal", "turn",  "flip", "recolour",
                                                            "cycle", "split",  "cover", "twin"};

// A level's hint markers: one for each run of alike hint lines that follow each other, with the
// number of lines it stands for and the index in the solution of the step its last line shows
// (the first one after the steps matched so far, else the first not matched; none when the line
// is no step of the solution).
struct HintStep {
    SolutionStep step;
    int count = 1;
    std::optional<std::size_t> solutionIndex;
};
std::vector<HintStep> HintSteps(const LevelDescription& level);

std::string CellName(CellPosition position);
// A step as the level file writes it: "drag b2 c2" or "tap c2".
std::string StepText(const SolutionStep& step);
// The board as text: cells and the pieces on them, for authors.
std::string DrawBoard(const LevelDescription& level);

} // namespace game
