#pragma once
// The rules of a board without the scene: where the movable pieces stand and which way their
// holes face, the buttons' colours, directions and spent states, and the beams traced cell by
// cell from every emitter. It answers what the settled game answers once a player action has
// played out (a turn or a colour swap finished): whether every target is lit and every required
// cell covered. The solver, the level checks and the level tool search over it.
//
// Pieces, holes and directions come from the piece catalogue; a level's turns are clockwise
// quarter turns seen from above, which is the back renaming of a rotate button.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/level/LevelFile.h"

namespace game {

class BoardModel {
public:
    // Travel directions by index: 0 north ("down"), 1 south ("up"), 2 east ("left"), 3 west
    // ("right"), the order of kDirections. A set of directions is a 4-bit mask.
    static constexpr int kNoCell = -1;
    // The model holds boards of at most this many cells (16 x 16) and pieces; Fits() says whether
    // a level is one, and no board is to be made of a level that is not.
    static constexpr std::size_t kMaxCells = 256;
    static constexpr std::size_t kMostPieces = 64;
    static bool Fits(const LevelDescription& level);

    struct Relay {
        std::uint8_t colour; // index into kColours
        std::uint8_t faces;  // travel directions of the beams that leave through its holes
        std::int8_t cell;
    };
    struct Portal {
        std::uint8_t colour;
        std::uint8_t exits; // travel directions leaving the second end
        std::uint8_t entry; // the one travel direction that enters the main end
        std::int8_t main;
        std::int8_t second;
    };
    struct Button {
        bool rotate;         // a rotate button, else a colour-change button
        std::uint8_t colour; // colour-change buttons
        bool back;           // rotate buttons: the back renaming (clockwise)
        bool spent;
        std::int8_t cell;
    };

    // What one action did.
    struct Outcome {
        bool accepted = false; // false when the game would refuse it or it changes nothing
        // A colour swap began: while it runs (about 2.4 s) the swapped piece lets beams through.
        bool swapped = false;
        // The board is solved while the swap runs although it is not once the swap is done: the
        // finish control shows for a moment, so solving would hang on timing.
        bool solvedOnlyWhileSwapping = false;
    };

    explicit BoardModel(const LevelDescription& level);

    // Refused once the board is solved: the game stops taking moves then.
    Outcome Apply(const SolutionStep& step);
    // The same on a board the caller knows is not solved.
    Outcome ApplyUnsolved(const SolutionStep& step);
    bool Solved() const;
    // Every action that changes a board that is not solved, in a fixed order.
    std::vector<SolutionStep> Actions() const;
    // The board's state as bytes: equal for boards that play alike (pieces of the same colour
    // and holes are not told apart).
    std::string Key() const;

    // Rules a check may switch off, to ask whether a solution can do without them.
    struct Without {
        bool relays = false;  // relay blocks pass no beam on
        bool portals = false; // portals carry no beam
        bool turns = false;   // rotate buttons turn nothing
        bool flips = false;   // rotate buttons cannot be tapped
        bool recolours = false;
        bool cycles = false; // colour-change buttons cannot be tapped
        // Each block and portal end sends a beam on through one hole only: the board counts as
        // solved if some choice of one hole for each of them lights every target.
        bool splits = false;
        bool cover = false; // no piece may be set down on a required cell
        // One emitter of each colour shines: solved if some choice of one per colour lights every
        // target.
        bool twins = false;
    };
    void Forbid(const Without& rules) { without_ = rules; }

    // The level with one movable piece (a portal as a pair) or one button taken off: a button's
    // cell becomes a plain floor cell. `index` counts the level's pieces in file order.
    static LevelDescription WithoutPiece(const LevelDescription& level, std::size_t index);

    const std::vector<Relay>& Relays() const { return relays_; }
    const std::vector<Portal>& Portals() const { return portals_; }
    const std::vector<Button>& Buttons() const { return buttons_; }

    static std::uint8_t TurnedFaces(const Faces& faces, int degrees);
    static int TravelIndex(std::string_view travel);

private:
    struct Fixed {
        bool target; // else an emitter
        std::uint8_t colour;
        std::uint8_t facing; // emitters
        std::int8_t cell;
    };
    int CellIndex(CellPosition position) const { return position.row * columns_ + position.column; }
    bool Landing(int cell) const;
    int MovableAt(int cell) const; // relays 0.., portal main ends 1000.., second ends 2000..; -1
    int ButtonAt(int cell) const;
    // Lit targets with the given relay (r >= 0) or portal (1000 + p) left out of the beams.
    bool AllLit(int transparent) const;
    struct Trace;
    // Follows the pending beams of `trace` to their ends; false when some target stays dark.
    bool Lights(Trace& trace, const std::array<std::int16_t, kMaxCells>& occupant) const;
    bool Covered() const;

    // What never moves, shared by every copy of a board.
    struct Layout {
        int columns = 0;
        int rows = 0;
        std::vector<CellKind> cells;
        std::vector<Fixed> fixed;
    };
    std::shared_ptr<const Layout> layout_;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<Relay> relays_;
    std::vector<Portal> portals_;
    std::vector<Button> buttons_;
    Without without_;
};

} // namespace game
