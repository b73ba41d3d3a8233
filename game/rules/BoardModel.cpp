/*
 * Turns a level description into a compact board state, applies steps to it and works out, by
 * tracing beams cell by cell, whether the level is solved. The constructor splits the level into a
 * layout that steps leave alone and the relays, portals and buttons that they change. Solved needs
 * both Covered and AllLit; AllLit, LitTargets and BeamColours load emitters into a Trace and run
 * Lights over the cell map from Occupants. Movable pieces travel between the methods as one
 * integer whose range tells the kind. Encode and Decode move the changing state to and from a key
 * that holds no layout, so both ends need a model of the same level.
 */
#include "game/rules/BoardModel.h"

#include <algorithm>

namespace game {
namespace {

// Offsets that pack kind and index into one int: 3 is relay 3, 1003 the main end of portal 3, 2003
// its second end. Code tests the highest range first, and `% kMainEnd` gives the portal's index
// back for either end.
constexpr int kMainEnd = 1000;
constexpr int kSecondEnd = 2000;
// Row and column change for each travel direction. The position here is also the bit number in a
// Ways mask and the value of a beam's direction, so the order has to agree with TravelIndex.
constexpr std::array<int, 4> kRowStep{1, -1, 0, 0};
constexpr std::array<int, 4> kColumnStep{0, 0, 1, -1};

std::uint8_t Travel(std::string_view word) {
    return static_cast<std::uint8_t>(TravelIndex(word));
}

std::uint8_t ColourIndex(const Colour* colour) {
    return static_cast<std::uint8_t>(IndexOf(*colour));
}

} // namespace

// To be checked before constructing a model: the constructor does not test it, while Trace and
// Occupants use arrays of these fixed sizes and index them unchecked.
bool BoardModel::Fits(const LevelDescription& level) {
    return level.cells.size() <= kMaxCells && level.pieces.size() <= kMostPieces;
}

// Builds a mask with bit d set for each face whose travel index is d, then turns it. Only whole
// quarter turns count: 270 gives three, 450 gives one, and 45 or a negative angle gives none.
Ways BoardModel::TurnedFaces(const Faces& faces, int degrees) {
    Ways mask = 0;
    for (std::string_view travel : faces)
        mask = static_cast<Ways>(mask | (1 << Travel(travel)));
    // A clockwise quarter turn seen from above renames as the back map does.
    for (int turn = 0; turn < (degrees / 90) % 4; ++turn)
        mask = TurnedWays(mask, true);
    return mask;
}

// The pointers a piece's kind relies on (colour, facing, variant) are dereferenced without a test,
// so they must be set for that kind.
BoardModel::BoardModel(const LevelDescription& level) : columns_(level.columns), rows_(level.rows) {
    auto layout = std::make_shared<Layout>();
    layout->columns = level.columns;
    layout->rows = level.rows;
    layout->cells = level.cells;
    std::vector<Fixed>& fixed = layout->fixed;
    // Cell indices are kept in a signed byte to keep the state small, so kMaxCells must not exceed
    // 128; -1 stays free for "none".
    auto cell = [&](CellPosition at) { return static_cast<std::int8_t>(CellIndex(at)); };
    for (const LevelPiece& piece : level.pieces) {
        switch (piece.kind) {
        case LevelPiece::Kind::Emitter:
            fixed.push_back({false, ColourIndex(piece.colour), Travel(piece.facing->travel), cell(piece.at)});
            break;
        case LevelPiece::Kind::Target:
            fixed.push_back({true, ColourIndex(piece.colour), 0, cell(piece.at)});
            break;
        case LevelPiece::Kind::Relay:
            relays_.push_back(
                {ColourIndex(piece.colour), TurnedFaces(piece.variant->faces, piece.turn), cell(piece.at)});
            break;
        case LevelPiece::Kind::Portal:
            // The piece's turn rotates only the exit faces; the entry direction is taken from
            // `facing` as it stands.
            portals_.push_back({ColourIndex(piece.colour), TurnedFaces(piece.variant->faces, piece.turn),
                                Travel(piece.facing->travel), cell(piece.at), cell(piece.exit)});
            break;
        case LevelPiece::Kind::ColourButton:
            buttons_.push_back({{false, ColourIndex(piece.colour), false, false}, cell(piece.at)});
            break;
        case LevelPiece::Kind::RotateButton:
            buttons_.push_back({{true, 0, piece.turnsBack, false}, cell(piece.at)});
            break;
        }
    }
    // Has to follow the loop over the pieces, which fills buttons_, and precede the loop over the
    // cells, which asks whether a button lies there. If two buttons shared a cell, the later one
    // would be found.
    layout->buttonAt.assign(level.cells.size(), -1);
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        layout->buttonAt[static_cast<std::size_t>(buttons_[i].cell)] = static_cast<std::int8_t>(i);
    for (std::size_t cell = 0; cell < level.cells.size(); ++cell) {
        const CellKind kind = level.cells[cell];
        if (kind == CellKind::Required) layout->required.push_back(static_cast<int>(cell));
        const bool landing = TakesPiece(kind, layout->buttonAt[cell] >= 0);
        layout->landing.push_back(landing);
        if (landing) layout->landings.push_back(static_cast<int>(cell));
        // Cells run row by row: with 5 columns, cell 7 is column 2, row 1.
        layout->positions.push_back(
            {static_cast<int>(cell) % level.columns, static_cast<int>(cell) / level.columns});
    }
    layout_ = std::move(layout);
}

// Gives the packed code of the relay or portal end on a cell, or -1. Emitters and targets are not
// looked at, so -1 does not mean that the cell is empty.
int BoardModel::MovableAt(int cell) const {
    for (std::size_t i = 0; i < relays_.size(); ++i)
        if (relays_[i].cell == cell) return static_cast<int>(i);
    for (std::size_t i = 0; i < portals_.size(); ++i) {
        if (portals_[i].main == cell) return kMainEnd + static_cast<int>(i);
        if (portals_[i].second == cell) return kSecondEnd + static_cast<int>(i);
    }
    return -1;
}

std::optional<BoardModel::Standing> BoardModel::PieceOn(CellPosition position) const {
    if (position.column < 0 || position.row < 0 || position.column >= columns_ || position.row >= rows_)
        return std::nullopt;
    const int at = MovableAt(CellIndex(position));
    if (at < 0) return std::nullopt;
    if (at < kMainEnd) {
        const Relay& relay = relays_[static_cast<std::size_t>(at)];
        return Standing{relay.colour, relay.faces, false};
    }
    const Portal& pair = portals_[static_cast<std::size_t>(at % kMainEnd)];
    // A main end has a single way in, so its direction becomes a one-bit mask: entry 2 gives
    // 0b0100. The second end below reports its exits as they are.
    if (at < kSecondEnd) return Standing{pair.colour, static_cast<Ways>(1 << pair.entry), true};
    return Standing{pair.colour, pair.exits, false};
}

// The result points into buttons_, so it shows later changes by Apply or Decode and must not
// outlive the model.
const BoardModel::Button* BoardModel::ButtonOn(CellPosition position) const {
    if (position.column < 0 || position.row < 0 || position.column >= columns_ || position.row >= rows_)
        return nullptr;
    const int b = ButtonAt(CellIndex(position));
    return b < 0 ? nullptr : &buttons_[static_cast<std::size_t>(b)];
}

namespace {
// What stands on a cell, for the beams: fixed pieces from here on, by their index.
constexpr int kFixed = 3000;
} // namespace

// The working state of one run of Lights. It is a plain value apart from `crossed`, so copying it
// forks the run, while all copies go on marking the same crossing array.
struct BoardModel::Trace {
    struct Beam {
        std::int16_t cell;
        std::int8_t direction;
        std::uint8_t colour;
        std::int16_t fromPortal; // the portal whose second end sent it, else -1
    };
    // A relay block sends at most three beams for each of four ways in, a portal four.
    std::array<Beam, 3 * 4 * kMostPieces> beams;
    // Number of beams waiting; `beams` is used as a stack and entries at or above this index are
    // unset.
    std::size_t pending = 0;
    std::array<bool, kMostPieces> lit{};                  // by fixed piece
    std::array<std::uint8_t, kMostPieces> relayEntered{}; // by entering direction
    std::array<bool, kMostPieces> portalLit{};
    // By cell, the colours of the beams that cross it: kept only when asked for.
    std::uint8_t* crossed = nullptr;
};

// Maps each cell to what stands there: a packed movable code, kFixed plus the index of a fixed
// piece, or -1. `transparent` leaves one piece out so that beams pass through it: a relay's index,
// or kMainEnd + i for both ends of portal i. Passing -1 leaves out nothing.
std::array<std::int16_t, BoardModel::kMaxCells> BoardModel::Occupants(int transparent) const {
    const std::vector<Fixed>& fixed = layout_->fixed;
    std::array<std::int16_t, kMaxCells> occupant;
    // Only the cells of this board are set; the rest of the array stays uninitialised and must not
    // be read.
    std::fill_n(occupant.begin(), columns_ * rows_, std::int16_t{-1});
    for (std::size_t i = 0; i < fixed.size(); ++i)
        occupant[static_cast<std::size_t>(fixed[i].cell)] =
            static_cast<std::int16_t>(kFixed + static_cast<int>(i));
    for (std::size_t i = 0; i < relays_.size(); ++i)
        if (static_cast<int>(i) != transparent)
            occupant[static_cast<std::size_t>(relays_[i].cell)] = static_cast<std::int16_t>(i);
    for (std::size_t i = 0; i < portals_.size(); ++i) {
        if (kMainEnd + static_cast<int>(i) == transparent) continue;
        occupant[static_cast<std::size_t>(portals_[i].main)] =
            static_cast<std::int16_t>(kMainEnd + static_cast<int>(i));
        occupant[static_cast<std::size_t>(portals_[i].second)] =
            static_cast<std::int16_t>(kSecondEnd + static_cast<int>(i));
    }
    return occupant;
}

std::size_t BoardModel::LitTargets() const {
    return Beams(nullptr);
}

std::array<std::uint8_t, BoardModel::kMaxCells> BoardModel::BeamColours() const {
    std::array<std::uint8_t, kMaxCells> crossed{};
    Beams(crossed.data());
    return crossed;
}

// Runs all emitters at once and counts the targets reached, ignoring the yes-or-no answer of
// Lights. A null `crossed` skips the recording of colours; otherwise it must hold kMaxCells zeroed
// bytes, since Lights only adds bits.
std::size_t BoardModel::Beams(std::uint8_t* crossed) const {
    const std::vector<Fixed>& fixed = layout_->fixed;
    Trace trace;
    trace.crossed = crossed;
    for (const Fixed& emitter : fixed)
        if (!emitter.target)
            trace.beams[trace.pending++] = {emitter.cell, static_cast<std::int8_t>(emitter.facing),
                                            emitter.colour, -1};
    Lights(trace, Occupants(-1));
    std::size_t lit = 0;
    for (std::size_t i = 0; i < fixed.size(); ++i)
        lit += fixed[i].target && trace.lit[i];
    return lit;
}

// True if some permitted choice of shining emitters lights every target. With twins allowed there
// is one choice, in which all emitters shine.
bool BoardModel::AllLit(int transparent) const {
    const std::vector<Fixed>& fixed = layout_->fixed;
    const std::array<std::int16_t, kMaxCells> occupant = Occupants(transparent);
    // Without twins, each colour's emitters take turns to be the one that shines.
    std::array<std::size_t, kColours.size()> emitters{};
    for (const Fixed& piece : fixed)
        if (!piece.target) ++emitters[piece.colour];
    // The number of combinations is the product of the emitter counts, with colours that have none
    // counting as 1 so that they don't wipe out the product.
    std::size_t choices = 1;
    if (without_.twins)
        for (std::size_t count : emitters)
            choices *= std::max<std::size_t>(count, 1);
    for (std::size_t choice = 0; choice < choices; ++choice) {
        Trace trace;
        std::array<std::size_t, kColours.size()> seen{};
        std::size_t rest = choice;
        std::array<std::size_t, kColours.size()> shining{};
        // Reads `choice` as a number with one digit per colour, each digit naming the emitter that
        // shines. With counts 2 and 3 there are 6 choices; choice 5 gives 5 % 2 = 1, then 5 / 2 =
        // 2 and 2 % 3 = 2, so the second emitter of the first colour and the third of the next one
        // shine.
        for (std::size_t c = 0; c < emitters.size(); ++c) {
            shining[c] = emitters[c] ? rest % emitters[c] : 0;
            rest /= std::max<std::size_t>(emitters[c], 1);
        }
        for (const Fixed& emitter : fixed) {
            if (emitter.target) continue;
            const std::size_t order = seen[emitter.colour]++;
            if (without_.twins && order != shining[emitter.colour]) continue;
            trace.beams[trace.pending++] = {emitter.cell, static_cast<std::int8_t>(emitter.facing),
                                            emitter.colour, -1};
        }
        if (Lights(trace, occupant)) return true;
    }
    return false;
}

// Takes waiting beams one at a time, follows each to the first occupied cell and adds what that
// piece sends on. When none are left it tells whether every target is lit, which also holds for a
// board without targets. It uses up the trace it is given.
bool BoardModel::Lights(Trace& trace, const std::array<std::int16_t, kMaxCells>& occupant) const {
    const std::vector<Fixed>& fixed = layout_->fixed;
    // Sends a beam from `cell` out of each hole of `exits`; without splits, tries each hole alone.
    auto sendOut = [&](int cell, std::uint8_t exits, std::uint8_t colour, int fromPortal, bool& decided) {
        // `exits & (exits - 1)` clears the lowest set bit, so it is nonzero only with two or more
        // holes: 0b0110 gives 0b0100, while 0b0100 gives 0.
        if (without_.splits && (exits & (exits - 1))) {
            decided = true;
            for (int d = 0; d < 4; ++d) {
                if (!(exits & (1 << d))) continue;
                // Each branch needs its own copy, because it finishes all the beams still waiting
                // and marks targets and pieces that the next branch must find untouched.
                Trace branch = trace;
                branch.beams[branch.pending++] = {static_cast<std::int16_t>(cell),
                                                  static_cast<std::int8_t>(d), colour,
                                                  static_cast<std::int16_t>(fromPortal)};
                if (Lights(branch, occupant)) return true;
            }
            return false;
        }
        for (int d = 0; d < 4; ++d)
            if (exits & (1 << d))
                trace.beams[trace.pending++] = {static_cast<std::int16_t>(cell), static_cast<std::int8_t>(d),
                                                colour, static_cast<std::int16_t>(fromPortal)};
        return false;
    };
    // The order in which beams are taken doesn't affect termination: a portal sends on once and a
    // relay once per entering direction, so loops of pieces run dry.
    while (trace.pending > 0) {
        const Trace::Beam beam = trace.beams[--trace.pending];
        const auto direction = static_cast<std::size_t>(beam.direction);
        int row = beam.cell / columns_ + kRowStep[direction];
        int column = beam.cell % columns_ + kColumnStep[direction];
        // Beams pass over empty cells, floor and buttons; walls stand just beyond the board.
        for (; row >= 0 && row < rows_ && column >= 0 && column < columns_;
             row += kRowStep[direction], column += kColumnStep[direction]) {
            const int at = row * columns_ + column;
            // Sets one bit per colour, so colour 2 adds 4. The cell where the beam stops is marked
            // as well, but not the one it leaves from.
            if (trace.crossed)
                trace.crossed[at] = static_cast<std::uint8_t>(trace.crossed[at] | 1 << beam.colour);
            const int who = occupant[static_cast<std::size_t>(at)];
            if (who < 0) continue;
            bool decided = false;
            bool lit = false;
            if (who >= kFixed) {
                const Fixed& piece = fixed[static_cast<std::size_t>(who - kFixed)];
                const RulePiece rule{piece.target ? PieceRole::Target : PieceRole::Emitter, piece.colour};
                if (Pass(rule, beam.colour, beam.direction).accepted)
                    trace.lit[static_cast<std::size_t>(who - kFixed)] = true;
            } else if (who >= kSecondEnd) {
                // A second end stops every beam.
            } else if (who >= kMainEnd) {
                const int p = who - kMainEnd;
                const Portal& portal = portals_[static_cast<std::size_t>(p)];
                const BeamPassing passing =
                    Pass({PieceRole::PortalMain, portal.colour, portal.exits, portal.entry}, beam.colour,
                         beam.direction);
                if (!without_.portals && passing.accepted && beam.fromPortal != p &&
                    !trace.portalLit[static_cast<std::size_t>(p)]) {
                    // Marked before sending, so that branches copied inside sendOut already know
                    // this portal is used up.
                    trace.portalLit[static_cast<std::size_t>(p)] = true;
                    lit = sendOut(portal.second, passing.sent, portal.colour, p, decided);
                }
            } else {
                const Relay& relay = relays_[static_cast<std::size_t>(who)];
                const auto entry = static_cast<std::uint8_t>(1 << beam.direction);
                const BeamPassing passing =
                    Pass({PieceRole::Relay, relay.colour, relay.faces, 0}, beam.colour, beam.direction);
                if (!without_.relays && passing.accepted &&
                    !(trace.relayEntered[static_cast<std::size_t>(who)] & entry)) {
                    // Kept per direction: a beam entering from another side may still be sent on,
                    // while a second one from the same side adds nothing new.
                    trace.relayEntered[static_cast<std::size_t>(who)] |= entry;
                    lit = sendOut(relay.cell, passing.sent, relay.colour, -1, decided);
                }
            }
            // The branches have already traced everything that was waiting, so their answer is
            // final and the remaining beams of this trace must not be run again.
            if (decided) return lit;
            break;
        }
    }
    for (std::size_t i = 0; i < fixed.size(); ++i)
        if (fixed[i].target && !trace.lit[i]) return false;
    return true;
}

// Any relay or either end of a portal covers a required cell, whatever its colour.
bool BoardModel::Covered() const {
    for (int cell : layout_->required)
        if (MovableAt(cell) < 0) return false;
    return true;
}

bool BoardModel::Solved() const {
    return Covered() && AllLit(-1);
}

// A solved board takes no more steps and answers with a default Outcome.
BoardModel::Outcome BoardModel::Apply(const SolutionStep& step) {
    return Solved() ? Outcome{} : ApplyUnsolved(step);
}

// Carries out a step without asking whether the board is already solved, which spares a caller who
// knows the answer a full beam trace. A refused move returns before anything has changed.
BoardModel::Outcome BoardModel::ApplyUnsolved(const SolutionStep& step) {
    Outcome outcome;
    auto inside = [&](CellPosition at) {
        return at.column >= 0 && at.row >= 0 && at.column < columns_ && at.row < rows_;
    };
    // Both positions are tested even for a tap, so a tap step also needs a `to` on the board.
    if (!inside(step.from) || !inside(step.to)) return outcome;
    const int from = CellIndex(step.from);
    if (step.kind == SolutionStep::Kind::Tap) {
        // A piece standing on the button takes the press instead.
        const int b = ButtonAt(from);
        if (b < 0 || MovableAt(from) >= 0) return outcome;
        Button& button = buttons_[static_cast<std::size_t>(b)];
        // With flips ruled out, turning buttons refuse a tap; with cycles ruled out, colour
        // buttons do. Drops onto buttons are not affected by this.
        if (button.rotate ? without_.flips : without_.cycles) return outcome;
        outcome.accepted = Tap(button);
        return outcome;
    }
    const int to = CellIndex(step.to);
    const int who = MovableAt(from);
    if (who < 0 || from == to || !Landing(to) || MovableAt(to) >= 0) return outcome;
    outcome.accepted = true;
    // These point at the parts of the moved piece that a button may change; what the piece lacks
    // stays null and is skipped. A portal has one colour for both ends, so dropping either end on
    // a colour button recolours the pair, while a turn affects only the end that was moved.
    std::uint8_t* colour = nullptr;
    std::uint8_t* faces = nullptr;
    std::uint8_t* entry = nullptr;
    if (who >= kSecondEnd) {
        Portal& portal = portals_[static_cast<std::size_t>(who - kSecondEnd)];
        portal.second = static_cast<std::int8_t>(to);
        colour = &portal.colour;
        faces = &portal.exits;
    } else if (who >= kMainEnd) {
        Portal& portal = portals_[static_cast<std::size_t>(who - kMainEnd)];
        portal.main = static_cast<std::int8_t>(to);
        colour = &portal.colour;
        entry = &portal.entry;
    } else {
        Relay& relay = relays_[static_cast<std::size_t>(who)];
        relay.cell = static_cast<std::int8_t>(to);
        colour = &relay.colour;
        faces = &relay.faces;
    }
    const DropEffect effect = ButtonEffect(to, *colour);
    if (effect == DropEffect::None) return outcome;
    // Relies on ButtonEffect giving something other than None only where a button lies, as the
    // index is not tested for -1.
    Button& button = buttons_[static_cast<std::size_t>(ButtonAt(to))];
    if (effect == DropEffect::Turn) {
        if (faces) *faces = TurnedWays(*faces, button.back);
        if (entry) *entry = static_cast<std::uint8_t>(Turned(*entry, button.back));
        button.spent = true;
    } else {
        *colour = button.colour;
        button.spent = true;
        outcome.swapped = true;
        // Brings either end of a portal to the form Occupants expects: 2003 becomes 1000 + 3 =
        // 1003, which makes both ends transparent. A relay's index stays as it is.
        const int swapping = who >= kMainEnd ? kMainEnd + (who % kMainEnd) : who;
        // The move and the new colour are already in place here. It is true when the beams reach
        // every target only while the recoloured piece lets them through, and the board is no
        // longer solved once it blocks them again.
        outcome.solvedOnlyWhileSwapping = Covered() && AllLit(swapping) && !Solved();
    }
    return outcome;
}

std::vector<SolutionStep> BoardModel::Actions() const {
    std::vector<SolutionStep> actions;
    ForEachAction([&](const SolutionStep& step) { actions.push_back(step); });
    return actions;
}

namespace {

// Sorts the fixed-size records of `key` (`count` of `size` bytes each) by their bytes.
void SortRecords(std::uint8_t* key, std::size_t count, std::size_t size) {
    // Holds one record during the insertion sort, so `size` may be at most 4.
    std::array<std::uint8_t, 4> held;
    for (std::size_t i = 1; i < count; ++i) {
        std::copy_n(key + i * size, size, held.begin());
        std::size_t at = i;
        for (; at > 0 && std::lexicographical_compare(held.begin(), held.begin() + size,
                                                      key + (at - 1) * size, key + at * size);
             --at)
            std::copy_n(key + (at - 1) * size, size, key + at * size);
        std::copy_n(held.begin(), size, key + at * size);
    }
}

} // namespace

// Writes the changing state as bytes and packs them into KeyWords() words, for which `key` must
// have room. Relays and portals are sorted, so boards that differ only in which of two like pieces
// stands where get the same key. Colour and faces share a byte: colour 2 with faces 0b0101 is
// 0x25.
void BoardModel::Encode(std::uint64_t* key) const {
    std::array<std::uint8_t, kMostKeyBytes> bytes;
    std::uint8_t* at = bytes.data();
    for (const Relay& relay : relays_) {
        *at++ = static_cast<std::uint8_t>(relay.cell);
        *at++ = static_cast<std::uint8_t>(relay.colour << 4 | relay.faces);
    }
    SortRecords(bytes.data(), relays_.size(), 2);
    std::uint8_t* portals = at;
    for (const Portal& portal : portals_) {
        *at++ = static_cast<std::uint8_t>(portal.main);
        *at++ = static_cast<std::uint8_t>(portal.second);
        *at++ = static_cast<std::uint8_t>(portal.colour << 4 | portal.exits);
        *at++ = portal.entry;
    }
    SortRecords(portals, portals_.size(), 4);
    // Buttons keep their order, since Decode matches them by position. 0 means spent; otherwise it
    // is 1 plus the state, so colour 3 is stored as 4, and a turning button as 1 or 2.
    for (const Button& button : buttons_)
        *at++ =
            static_cast<std::uint8_t>(button.spent ? 0 : 1 + (button.rotate ? button.back : button.colour));
    // The words must start at zero because the bytes are merged in with |=. Byte 10 lands in word
    // 1, shifted by 16 bits.
    std::fill_n(key, KeyWords(), 0);
    for (std::size_t i = 0; i < KeyBytes(); ++i)
        key[i / 8] |= std::uint64_t{bytes[i]} << (i % 8 * 8);
}

// Reads the bytes in the order Encode wrote them. The numbers of relays, portals and buttons and
// each button's kind come from this model, not from the key. Because the records were sorted, a
// relay or portal may come back under another index, so packed codes from before must not be
// reused.
void BoardModel::Decode(const std::uint64_t* words) {
    std::array<std::uint8_t, kMostKeyBytes> bytes;
    for (std::size_t i = 0; i < KeyBytes(); ++i)
        bytes[i] = KeyByte(words, i);
    const std::uint8_t* key = bytes.data();
    for (Relay& relay : relays_) {
        relay.cell = static_cast<std::int8_t>(*key++);
        relay.colour = static_cast<std::uint8_t>(*key >> 4);
        relay.faces = static_cast<std::uint8_t>(*key++ & 0xf);
    }
    for (Portal& portal : portals_) {
        portal.main = static_cast<std::int8_t>(*key++);
        portal.second = static_cast<std::int8_t>(*key++);
        portal.colour = static_cast<std::uint8_t>(*key >> 4);
        portal.exits = static_cast<std::uint8_t>(*key++ & 0xf);
        portal.entry = *key++;
    }
    for (Button& button : buttons_) {
        const std::uint8_t shows = *key++;
        button.spent = shows == 0;
        // A spent button has lost its colour or direction in the key and comes back with 0, so
        // such a button still encodes to the same byte.
        const auto value = static_cast<std::uint8_t>(button.spent ? 0 : shows - 1);
        if (button.rotate)
            button.back = value != 0;
        else
            button.colour = value;
    }
}

// Returns a copy of the level without one piece; `index` must be valid. Removing a button also
// turns its cell into plain floor.
LevelDescription BoardModel::WithoutPiece(const LevelDescription& level, std::size_t index) {
    LevelDescription changed = level;
    const LevelPiece& piece = level.pieces[index];
    if (piece.kind == LevelPiece::Kind::ColourButton || piece.kind == LevelPiece::Kind::RotateButton)
        changed.cells[static_cast<std::size_t>(piece.at.row * level.columns + piece.at.column)] =
            CellKind::Floor;
    // Later pieces move down by one, so indices into the original list no longer match the copy
    // beyond this point.
    changed.pieces.erase(changed.pieces.begin() + static_cast<std::ptrdiff_t>(index));
    return changed;
}

} // namespace game
