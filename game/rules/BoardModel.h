#pragma once
// The rules of a board without the scene: where the movable pieces stand and which way their
// holes face, the buttons' colours, directions and spent states, and the beams traced cell by
// cell from every emitter. It answers what the settled game answers once a player action has
// played out (a turn or a colour swap finished): whether every target is lit and every required
// cell covered. The solver, the level checks and the level tool search over it.
//
// Pieces, holes and directions come from the piece catalogue; a level's turns are clockwise
// quarter turns seen from above, which is the back renaming of a rotate button.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/LevelFile.h"

namespace game {

class BoardModel {
public:
    // Travel directions by index: 0 north ("down"), 1 south ("up"), 2 east ("left"), 3 west
    // ("right"), the order of kDirections. A set of directions is a 4-bit mask.
    static constexpr int kNoCell = -1;
    // The model holds boards of at most this many cells (16 x 8: a cell is a signed byte) and
    // pieces; Fits() says whether a level is one, and no board is to be made of a level that is not.
    static constexpr std::size_t kMaxCells = 128;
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
    struct Button : RuleButton {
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
    // How many targets the beams light, with no rule forbidden: what a player who plays for the
    // most lit targets goes by.
    std::size_t LitTargets() const;
    // By cell, the colours (bit i for kColours[i]) of the beams that cross or reach it: where a
    // target of that colour would be lit.
    std::array<std::uint8_t, kMaxCells> BeamColours() const;
    // Every action that changes a board that is not solved, in a fixed order.
    std::vector<SolutionStep> Actions() const;
    // The same, one at a time and without allocating, for the solver.
    template <typename Visit> void ForEachAction(Visit&& visit) const;
    // An action by the indices of its cells (row * columns + column), as the solver keeps them.
    struct Move {
        SolutionStep::Kind kind;
        int from;
        int to;
    };
    SolutionStep StepOf(Move move) const { return {move.kind, Position(move.from), Position(move.to), 0}; }
    // No board of the level has more actions than this.
    std::size_t MostActions() const {
        return (relays_.size() + 2 * portals_.size()) * layout_->landings.size() + buttons_.size();
    }

    // The board's state packed into KeyBytes() bytes held in KeyWords() words (byte i in bits
    // 8 * (i % 8) up of word i / 8, the rest zero), equal for boards that play alike: pieces that
    // are alike (relay blocks of one colour and holes, portals of one colour, exits and entry) are
    // not told apart, nor what a spent button shows. Decode() sets the state of a board of the
    // same level from such a key. Relay blocks come first, by cell, then portals by main end,
    // then buttons in file order.
    std::size_t KeyBytes() const { return 2 * relays_.size() + 4 * portals_.size() + buttons_.size(); }
    std::size_t KeyWords() const { return std::max<std::size_t>(1, (KeyBytes() + 7) / 8); }
    void Encode(std::uint64_t* key) const;
    void Decode(const std::uint64_t* key);
    static constexpr std::size_t kMostKeyBytes = 4 * kMostPieces;
    // The actions of ForEachAction with the key of the board each one leaves (KeyWords() words)
    // and its outcome, without allocating: visit(move, key, outcome) for each accepted one. `own`
    // is this board's key, which the solver has at hand. `scratch` is a
    // board of the same level, with the same rules forbidden, to play out the actions that press a button.
    template <typename Visit>
    void ForEachSuccessor(const std::uint64_t* own, BoardModel& scratch, Visit&& visit) const;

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
    const std::vector<Button>& Buttons() const { return buttons_; }

    // The movable piece standing on `position`: its colour and the ways its holes send beams out,
    // or for a portal's main end the one way a beam travels that enters it.
    struct Standing {
        std::uint8_t colour;
        Ways ways;
        bool mainEnd;
    };
    std::optional<Standing> PieceOn(CellPosition position) const;
    const Button* ButtonOn(CellPosition position) const;

    static Ways TurnedFaces(const Faces& faces, int degrees);

private:
    // Keys are read and written a word at a time: a word loaded just after bytes were stored
    // into it waits for them.
    static std::uint8_t KeyByte(const std::uint64_t* key, std::size_t at) {
        return static_cast<std::uint8_t>(key[at / 8] >> (at % 8 * 8));
    }
    static void SetKeyByte(std::uint64_t* key, std::size_t at, std::uint8_t value) {
        const std::size_t shift = at % 8 * 8;
        key[at / 8] = (key[at / 8] & ~(std::uint64_t{0xff} << shift)) | std::uint64_t{value} << shift;
    }

    struct Fixed {
        bool target; // else an emitter
        std::uint8_t colour;
        std::uint8_t facing; // emitters
        std::int8_t cell;
    };
    int CellIndex(CellPosition position) const { return position.row * columns_ + position.column; }
    CellPosition Position(int cell) const { return layout_->positions[static_cast<std::size_t>(cell)]; }
    bool Landing(int cell) const {
        const auto at = static_cast<std::size_t>(cell);
        return layout_->landing[at] != 0 && !(without_.cover && layout_->cells[at] == CellKind::Required);
    }
    // What a button on `cell` does to a piece of `colour` set down there.
    DropEffect ButtonEffect(int cell, std::uint8_t colour) const {
        const int b = ButtonAt(cell);
        if (b < 0) return DropEffect::None;
        const DropEffect effect = OnDrop(buttons_[static_cast<std::size_t>(b)], colour);
        if ((effect == DropEffect::Turn && without_.turns) ||
            (effect == DropEffect::Recolour && without_.recolours))
            return DropEffect::None;
        return effect;
    }
    bool ButtonChanges(int cell, std::uint8_t colour) const {
        return ButtonEffect(cell, colour) != DropEffect::None;
    }
    int MovableAt(int cell) const; // relays 0.., portal main ends 1000.., second ends 2000..; -1
    // drag(from, to) for each drag and tap(cell) for each tap that ForEachAction gives.
    template <typename Drag, typename Tap> void ForEachMove(Drag&& drag, Tap&& tap) const;
    int ButtonAt(int cell) const { return layout_->buttonAt[static_cast<std::size_t>(cell)]; }
    // Lit targets with the given relay (r >= 0) or portal (1000 + p) left out of the beams.
    bool AllLit(int transparent) const;
    struct Trace;
    // Traces every beam with no rule forbidden; the lit targets, and `crossed` filled if given.
    std::size_t Beams(std::uint8_t* crossed) const;
    // What stands on each cell for the beams, with the given relay or portal left out.
    std::array<std::int16_t, kMaxCells> Occupants(int transparent) const;
    // Follows the pending beams of `trace` to their ends; false when some target stays dark.
    bool Lights(Trace& trace, const std::array<std::int16_t, kMaxCells>& occupant) const;
    bool Covered() const;

    // What never moves, shared by every copy of a board.
    struct Layout {
        int columns = 0;
        int rows = 0;
        std::vector<CellKind> cells;
        std::vector<Fixed> fixed;
        std::vector<std::int8_t> buttonAt; // by cell, -1 where there is none
        std::vector<int> required;         // cells
        std::vector<std::uint8_t> landing; // by cell
        std::vector<int> landings;         // the landing cells
        std::vector<CellPosition> positions;
    };
    std::shared_ptr<const Layout> layout_;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<Relay> relays_;
    std::vector<Portal> portals_;
    std::vector<Button> buttons_;
    Without without_;
};

template <typename Drag, typename Tap> void BoardModel::ForEachMove(Drag&& drag, Tap&& tap) const {
    // Drags in the order of the cells they start from, so that the order never hangs on which of
    // two alike pieces is which.
    std::array<int, 2 * kMostPieces> movable;
    std::size_t count = 0;
    std::array<bool, kMaxCells> taken;
    std::fill_n(taken.begin(), columns_ * rows_, false);
    auto add = [&](int cell) {
        std::size_t at = count++;
        for (; at > 0 && movable[at - 1] > cell; --at)
            movable[at] = movable[at - 1];
        movable[at] = cell;
        taken[static_cast<std::size_t>(cell)] = true;
    };
    for (const Relay& relay : relays_)
        add(relay.cell);
    for (const Portal& portal : portals_) {
        add(portal.main);
        add(portal.second);
    }
    for (std::size_t i = 0; i < count; ++i)
        for (int to : layout_->landings)
            if (!taken[static_cast<std::size_t>(to)] && Landing(to)) drag(movable[i], to);
    for (const Button& button : buttons_) {
        if (taken[static_cast<std::size_t>(button.cell)]) continue;
        // Flipping a spent rotate button changes its look only.
        const bool tappable =
            button.rotate ? !button.spent && !without_.flips : !button.spent && !without_.cycles;
        if (tappable) tap(button.cell);
    }
}

template <typename Visit> void BoardModel::ForEachAction(Visit&& visit) const {
    ForEachMove(
        [&](int from, int to) {
            visit(StepOf({SolutionStep::Kind::Drag, from, to}));
        },
        [&](int cell) {
            visit(StepOf({SolutionStep::Kind::Tap, cell, cell}));
        });
}

// Keys are a few words long: copied word by word, not by a call to memmove.
inline void CopyWords(const std::uint64_t* from, std::size_t words, std::uint64_t* to) {
    switch (words) {
    case 1:
        to[0] = from[0];
        return;
    case 2:
        to[0] = from[0], to[1] = from[1];
        return;
    case 3:
        to[0] = from[0], to[1] = from[1], to[2] = from[2];
        return;
    case 4:
        to[0] = from[0], to[1] = from[1], to[2] = from[2], to[3] = from[3];
        return;
    default:
        std::copy_n(from, words, to);
    }
}

template <typename Visit>
void BoardModel::ForEachSuccessor(const std::uint64_t* own, BoardModel& scratch, Visit&& visit) const {
    const std::size_t words = KeyWords();
    std::array<std::uint64_t, kMostKeyBytes / 8> base;
    std::array<std::uint64_t, kMostKeyBytes / 8> key;
    CopyWords(own, words, base.data());
    const std::size_t relayBytes = 2 * relays_.size();
    const std::size_t portalEnd = relayBytes + 4 * portals_.size();
    auto byte = [&](std::size_t at) { return KeyByte(base.data(), at); };
    // Where the movable end on `cell` stands in the key, and its colour.
    auto place = [&](int cell, std::size_t& at, std::uint8_t& colour) {
        for (at = 0; at < relayBytes; at += 2)
            if (byte(at) == cell) {
                colour = static_cast<std::uint8_t>(byte(at + 1) >> 4);
                return;
            }
        for (std::size_t record = relayBytes; record < portalEnd; record += 4)
            if (byte(record) == cell || byte(record + 1) == cell) {
                at = byte(record) == cell ? record : record + 1;
                colour = static_cast<std::uint8_t>(byte(record + 2) >> 4);
                return;
            }
    };
    // A drop where no button acts only moves the piece: its record in the key takes the new
    // cell and moves to keep the records in the order of their cells (a second end's move keeps
    // the order, which goes by main ends).
    auto moved = [&](std::size_t at, int to) {
        CopyWords(base.data(), words, key.data());
        SetKeyByte(key.data(), at, static_cast<std::uint8_t>(to));
        const bool relay = at < relayBytes;
        if (!relay && (at - relayBytes) % 4 != 0) return;
        const std::size_t size = relay ? 2 : 4;
        const std::size_t begin = relay ? 0 : relayBytes;
        const std::size_t end = relay ? relayBytes : portalEnd;
        auto cellOf = [&](std::size_t record) { return KeyByte(key.data(), record); };
        auto swap = [&](std::size_t a, std::size_t b) {
            for (std::size_t i = 0; i < size; ++i) {
                const std::uint8_t held = KeyByte(key.data(), a + i);
                SetKeyByte(key.data(), a + i, KeyByte(key.data(), b + i));
                SetKeyByte(key.data(), b + i, held);
            }
        };
        for (; at > begin && cellOf(at) < cellOf(at - size); at -= size)
            swap(at, at - size);
        for (; at + size < end && cellOf(at + size) < cellOf(at); at += size)
            swap(at, at + size);
    };
    auto played = [&](Move move) {
        scratch.Decode(base.data());
        const Outcome outcome = scratch.ApplyUnsolved(StepOf(move));
        if (!outcome.accepted) return;
        scratch.Encode(key.data());
        visit(move, key.data(), outcome);
    };
    int placed = kNoCell;
    std::size_t at = 0;
    std::uint8_t colour = 0;
    ForEachMove(
        [&](int from, int to) {
            if (from != placed) place(from, at, colour);
            placed = from;
            const Move move{SolutionStep::Kind::Drag, from, to};
            if (ButtonChanges(to, colour)) {
                played(move);
                return;
            }
            moved(at, to);
            visit(move, key.data(), Outcome{true, false, false});
        },
        [&](int cell) {
            played({SolutionStep::Kind::Tap, cell, cell});
        });
}

} // namespace game
