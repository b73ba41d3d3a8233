#include "game/rules/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "game/rules/BoardModel.h"
#include "game/rules/LevelChecks.h"
#include "game/rules/LevelReport.h"

namespace game {
namespace {

// What a level is built round: the blocks it has and what the player must do with them.
struct Idea {
    std::string_view name;
    int splits;     // blocks of three holes, each sending the beam two ways
    int colours;    // emitters, one colour each
    int turned;     // blocks that must be turned on a rotate button on their way in
    int recoloured; // blocks that must take their colour on a colour-change button
    int cycled;     // taps that bring the first of those buttons round to the colour first
    int covered;    // cells where a block stands in the solved board that must be covered
    int targets;
};

constexpr auto kIdeas = std::to_array<Idea>({
    {"Split", 1, 1, 0, 0, 0, 0, 2},
    {"Chain", 0, 1, 0, 0, 0, 0, 1},
    {"Branches", 2, 1, 0, 0, 0, 0, 3},
    {"Turned on the way", 0, 1, 1, 0, 0, 0, 1},
    {"Split and turn", 1, 1, 1, 0, 0, 0, 2},
    {"Borrowed colour", 0, 1, 0, 1, 0, 0, 1},
    {"Round the colours", 0, 1, 0, 1, 1, 0, 1},
    {"Trade", 0, 2, 0, 2, 0, 0, 2},
    {"Crossing", 0, 2, 0, 0, 0, 0, 2},
    {"Cover", 1, 1, 0, 0, 0, 1, 2},
    {"Turn and trade", 0, 2, 1, 2, 0, 0, 2},
    {"Round and turn", 1, 1, 1, 1, 1, 0, 2},
});

// The actions an idea adds to placing each block once.
int Extras(const Idea& idea) {
    return idea.turned + idea.recoloured + idea.cycled;
}

// A board being built: cells as the file writes them ('.', '*', '#', '-'), row 0 at the bottom,
// and the pieces' lines.
struct Draft {
    int columns = 0;
    int rows = 0;
    std::string cells;
    struct Piece {
        std::string what; // the line before " at"
        int cell;
    };
    std::vector<Piece> pieces;

    std::string Name(int cell) const { return CellName({cell % columns, cell / columns}); }
    // Two blocks of one colour, kind and turn could trade places for more sets of actions.
    bool AnyAlike() const {
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (pieces[i].what == pieces[j].what && pieces[i].what.starts_with("relay")) return true;
        return false;
    }
    bool Free(int cell) const {
        if (cells[static_cast<std::size_t>(cell)] != '.') return false;
        return std::none_of(pieces.begin(), pieces.end(),
                            [&](const Piece& piece) { return piece.cell == cell; });
    }

    // The file: `head` lines before the cells (par, teaches), `tail` lines after the pieces.
    std::string Text(std::string_view title, const std::vector<std::string>& head,
                     const std::vector<std::string>& tail) const {
        std::ostringstream text;
        text << "title: " << title << "\n";
        for (const std::string& line : head)
            text << line << "\n";
        text << "cells:\n";
        for (int row = rows - 1; row >= 0; --row) {
            text << " ";
            for (int column = 0; column < columns; ++column)
                text << " " << cells[static_cast<std::size_t>(row * columns + column)];
            text << "\n";
        }
        text << "pieces:\n";
        for (const Piece& piece : pieces)
            text << "  " << piece.what << " at " << Name(piece.cell) << "\n";
        for (const std::string& line : tail)
            text << line << "\n";
        return text.str();
    }

    std::optional<LevelDescription> Level() const {
        std::vector<std::string> errors;
        // The reader asks for a solution; a draft's is found later.
        return ParseLevel(Text("Draft", {}, {"solution:", "  tap a1"}), "generated.level", errors);
    }
};

class Builder {
public:
    Builder(std::mt19937_64& random, const Idea& idea, int relays)
        : random_(random), idea_(idea), relays_(relays) {}

    // The board as the level starts, and its solved board's text; none when the idea did not fit.
    std::optional<Draft> Build() {
        draft_.columns = 5 + Below(2);
        draft_.rows = 5 + Below(2);
        draft_.cells.assign(static_cast<std::size_t>(draft_.columns * draft_.rows), '.');
        for (int holes = Below(3); holes > 0; --holes)
            draft_.cells[static_cast<std::size_t>(Below(Cells()))] = '-';
        for (int c = 0; c < idea_.colours; ++c)
            if (!PlaceEmitter(colours_.emplace_back(ColourFor(c)))) return std::nullopt;
        const std::vector<std::vector<bool>> before = Reach();
        for (int r = 0; r < relays_; ++r)
            if (!PlaceRelay(r < idea_.splits)) return std::nullopt;
        if (!PlaceTargets(before)) return std::nullopt;
        const auto solved = draft_.Level();
        if (!solved || !BoardModel(*solved).Solved()) return std::nullopt;
        for (int c = 0; c < idea_.covered; ++c)
            draft_.cells[static_cast<std::size_t>(solvedRelays_[static_cast<std::size_t>(c)].cell)] = '*';
        return Scatter();
    }

private:
    struct Placed {
        int cell;
        std::string colour;
        std::string kind;
        int turn;
        std::size_t piece; // index in the draft's pieces
    };

    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    int Cells() const { return draft_.columns * draft_.rows; }
    std::string ColourFor(int c) {
        if (c == 0) return std::string(kColours[static_cast<std::size_t>(Below(int(kColours.size())))].word);
        std::string other;
        do
            other = kColours[static_cast<std::size_t>(Below(int(kColours.size())))].word;
        while (std::find(colours_.begin(), colours_.end(), other) != colours_.end());
        return other;
    }

    int RandomFree() {
        std::vector<int> free;
        for (int cell = 0; cell < Cells(); ++cell)
            if (draft_.Free(cell) && !Used(cell)) free.push_back(cell);
        return free.empty() ? -1 : free[static_cast<std::size_t>(Below(int(free.size())))];
    }
    bool Used(int cell) const {
        return std::any_of(solvedRelays_.begin(), solvedRelays_.end(),
                           [&](const Placed& p) { return p.cell == cell; });
    }

    bool PlaceEmitter(const std::string& colour) {
        for (int tries = 0; tries < 20; ++tries) {
            const int cell = RandomFree();
            if (cell < 0) return false;
            const int column = cell % draft_.columns;
            const int row = cell / draft_.columns;
            std::vector<std::string_view> ways;
            if (row == 0) ways.push_back("north");
            if (row == draft_.rows - 1) ways.push_back("south");
            if (column == 0) ways.push_back("east");
            if (column == draft_.columns - 1) ways.push_back("west");
            if (ways.empty()) continue;
            draft_.cells[static_cast<std::size_t>(cell)] = '#';
            draft_.pieces.push_back({"emitter " + colour + " " +
                                         std::string(ways[static_cast<std::size_t>(Below(int(ways.size())))]),
                                     cell});
            return true;
        }
        return false;
    }

    // By colour, the free cells a beam of that colour reaches.
    std::vector<std::vector<bool>> Reach() const {
        std::vector<std::vector<bool>> reach(colours_.size(),
                                             std::vector<bool>(static_cast<std::size_t>(Cells())));
        // The reader asks for a target: one stands on a row added beyond the far side, which
        // changes no beam on the board.
        Draft probe = draft_;
        ++probe.rows;
        probe.cells.append(static_cast<std::size_t>(probe.columns), '-');
        probe.cells.back() = '#';
        probe.pieces.push_back({"target red", probe.columns * probe.rows - 1});
        const auto level = probe.Level();
        if (!level) return reach;
        const auto crossed = BoardModel(*level).BeamColours();
        for (std::size_t c = 0; c < colours_.size(); ++c) {
            std::size_t index = 0;
            while (kColours[index].word != colours_[c])
                ++index;
            for (int cell = 0; cell < Cells(); ++cell)
                reach[c][static_cast<std::size_t>(cell)] =
                    draft_.Free(cell) && (crossed[static_cast<std::size_t>(cell)] >> index & 1);
        }
        return reach;
    }

    bool PlaceRelay(bool split) {
        const std::vector<std::vector<bool>> reach = Reach();
        // Each block stands where the block before it sends the beam, so that each needs the last.
        std::vector<std::pair<int, std::size_t>> choices = Newly(reach, previous_);
        if (choices.empty()) choices = Newly(reach, {});
        if (choices.empty()) return false;
        for (int tries = 0; tries < 8; ++tries) {
            const auto [cell, c] = choices[static_cast<std::size_t>(Below(int(choices.size())))];
            const std::string holes = split ? "3" : "2";
            const int turn = 90 * Below(4);
            const std::string what = "relay " + colours_[c] + " " + holes + " turn " + std::to_string(turn);
            draft_.pieces.push_back({what, cell});
            if (draft_.AnyAlike()) {
                draft_.pieces.pop_back();
                continue;
            }
            // The block must send the beam somewhere new.
            const std::vector<std::vector<bool>> after = Reach();
            bool grows = false;
            for (std::size_t k = 0; k < reach.size() && !grows; ++k)
                for (std::size_t at = 0; at < after[k].size() && !grows; ++at)
                    grows = after[k][at] && !reach[k][at];
            if (grows) {
                previous_ = reach;
                solvedRelays_.push_back({cell, colours_[c], holes, turn, draft_.pieces.size() - 1});
                return true;
            }
            draft_.pieces.pop_back();
        }
        return false;
    }

    // The cells, with the colour of their beam, that `reach` has and `before` has not.
    std::vector<std::pair<int, std::size_t>> Newly(const std::vector<std::vector<bool>>& reach,
                                                   const std::vector<std::vector<bool>>& before) const {
        std::vector<std::pair<int, std::size_t>> cells;
        for (std::size_t c = 0; c < reach.size(); ++c)
            for (int cell = 0; cell < Cells(); ++cell) {
                const auto at = static_cast<std::size_t>(cell);
                if (reach[c][at] && (before.empty() || !before[c][at])) cells.emplace_back(cell, c);
            }
        return cells;
    }

    bool PlaceTargets(const std::vector<std::vector<bool>>& before) {
        const std::vector<std::vector<bool>> reach = Reach();
        std::vector<std::pair<int, std::size_t>> choices = Newly(reach, before);
        // The first target where the last block sends the beam.
        const std::vector<std::pair<int, std::size_t>> last = Newly(reach, previous_);
        std::vector<bool> coloured(colours_.size(), false);
        for (int t = 0; t < idea_.targets; ++t) {
            if (t == 0 && !last.empty())
                choices = last;
            else if (t == 1)
                choices = Newly(reach, before);
            std::erase_if(choices, [&](const auto& choice) { return !draft_.Free(choice.first); });
            if (choices.empty()) return false;
            // A target of each colour first.
            std::vector<std::pair<int, std::size_t>> open;
            for (const auto& choice : choices)
                if (!coloured[choice.second]) open.push_back(choice);
            const auto& from = open.empty() ? choices : open;
            const auto [cell, c] = from[static_cast<std::size_t>(Below(int(from.size())))];
            coloured[c] = true;
            draft_.cells[static_cast<std::size_t>(cell)] = '#';
            draft_.pieces.push_back({"target " + colours_[c], cell});
        }
        return std::all_of(coloured.begin(), coloured.end(), [](bool lit) { return lit; });
    }

    void PlaceButton(const std::string& what) {
        const int cell = RandomFree();
        if (cell < 0) return;
        draft_.cells[static_cast<std::size_t>(cell)] = '#';
        draft_.pieces.push_back({what, cell});
    }

    // The blocks leave their solved cells for cells of their own; some lose their turn or colour,
    // which a button gives back.
    std::optional<Draft> Scatter() {
        std::vector<std::size_t> order(solvedRelays_.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), random_);
        std::size_t next = 0;
        auto take = [&]() -> Placed& { return solvedRelays_[order[next++ % order.size()]]; };
        std::vector<std::pair<Placed*, std::string>> changed; // block, the colour it starts in
        // Two turned blocks turn opposite ways: each has one button to take, or two blocks turned
        // alike could swap buttons for a second set of actions.
        const bool firstBack = Below(2) == 0;
        for (int t = 0; t < idea_.turned; ++t) {
            Placed& block = take();
            const bool back = firstBack != (t % 2 == 1);
            // A back turn is a clockwise quarter turn, which the file's turns count.
            block.turn = (block.turn + (back ? 270 : 90)) % 360;
            PlaceButton(back ? "rotate back" : "rotate forward");
        }
        for (int r = 0; r < idea_.recoloured; ++r) {
            Placed& block = take();
            std::string start;
            if (idea_.colours > 1) {
                start = colours_[0] == block.colour ? colours_[1] : colours_[0];
            } else {
                do
                    start = kColours[static_cast<std::size_t>(Below(int(kColours.size())))].word;
                while (start == block.colour);
            }
            std::string button = block.colour;
            // The button shows a colour before the one needed: one or two taps bring it round.
            if (const int taps = std::clamp(idea_.cycled - 2 * r, 0, 2); taps > 0) {
                std::size_t at = 0;
                while (kColours[at].word != block.colour)
                    ++at;
                button =
                    kColours[(at + kColours.size() - static_cast<std::size_t>(taps)) % kColours.size()].word;
                if (button == start) return std::nullopt;
            }
            PlaceButton("change " + button);
            block.colour = start;
        }
        Draft start = draft_;
        for (const Placed& block : solvedRelays_) {
            Draft::Piece& piece = start.pieces[block.piece];
            piece.what = "relay " + block.colour + " " + block.kind + " turn " + std::to_string(block.turn);
            std::vector<int> free;
            for (int cell = 0; cell < Cells(); ++cell)
                if (start.Free(cell) && !Used(cell)) free.push_back(cell);
            if (free.empty()) return std::nullopt;
            piece.cell = free[static_cast<std::size_t>(Below(int(free.size())))];
        }
        if (start.AnyAlike()) return std::nullopt;
        // No other cell takes a piece: a block is set down only where blocks start or end or on a
        // button, which leaves few shortcuts and few boards to prove.
        for (int cell = 0; cell < Cells(); ++cell)
            if (start.Free(cell) && !Used(cell)) start.cells[static_cast<std::size_t>(cell)] = '-';
        return start;
    }

    std::mt19937_64& random_;
    Idea idea_;
    int relays_;
    Draft draft_;
    std::vector<std::string> colours_;
    std::vector<Placed> solvedRelays_;
    std::vector<std::vector<bool>> previous_; // the beams before the last block was placed
};

// Whether the level has what a mechanic works with: one that it lacks changes no line of play.
bool Present(const LevelDescription& level, std::string_view mechanic) {
    using Kind = LevelPiece::Kind;
    auto any = [&](auto&& test) { return std::any_of(level.pieces.begin(), level.pieces.end(), test); };
    auto kind = [&](Kind wanted) {
        return any([&](const LevelPiece& piece) { return piece.kind == wanted; });
    };
    if (mechanic == "portal") return kind(Kind::Portal);
    if (mechanic == "turn" || mechanic == "flip") return kind(Kind::RotateButton);
    if (mechanic == "recolour" || mechanic == "cycle") return kind(Kind::ColourButton);
    if (mechanic == "cover")
        return std::find(level.cells.begin(), level.cells.end(), CellKind::Required) != level.cells.end();
    if (mechanic == "split")
        return any([](const LevelPiece& piece) {
            // A beam leaves a block by every hole but the one it came in at, a portal by every exit.
            return (piece.kind == Kind::Relay && piece.variant->faces.count > 2) ||
                   (piece.kind == Kind::Portal && piece.variant->faces.count > 1);
        });
    if (mechanic == "twin")
        return any([&](const LevelPiece& piece) {
            return piece.kind == Kind::Emitter &&
                   std::count_if(level.pieces.begin(), level.pieces.end(), [&](const LevelPiece& other) {
                       return other.kind == Kind::Emitter && other.colour == piece.colour;
                   }) > 1;
        });
    return true;
}

bool Forced(const LevelDescription& level, int par, std::string_view mechanic) {
    if (!Present(level, mechanic)) return false;
    SolverLimits limits;
    limits.depth = par;
    limits.without = Forbidding(mechanic);
    return !Solve(level, limits).minimum;
}

} // namespace

LevelGenerator::LevelGenerator(GeneratorRequest request)
    : request_(std::move(request)),
      random_(request_.seed * 0x9e3779b97f4a7c15ull + std::uint64_t(request_.par)) {}

bool LevelGenerator::Step() {
    if (done_) return true;
    if (++boards_ >= kMostBoards) return done_ = true;
    const int par = std::max(2, request_.par);
    Idea idea = kIdeas[static_cast<std::size_t>(random_() % kIdeas.size())];
    // Two or three blocks keep the boards few enough to prove in a moment; a deeper level turns
    // its blocks on buttons too, at most two of them, one each way, so that no two blocks could
    // trade buttons.
    const int relays = std::min(par - Extras(idea), 2 + static_cast<int>(random_() % 2));
    int more = par - Extras(idea) - relays;
    // Taps round first, at most two a button, then turns.
    for (; more > 0 && idea.cycled > 0 && idea.cycled < 2 * idea.recoloured; --more)
        ++idea.cycled;
    idea.turned += more;
    if (relays < std::max({1, idea.splits, idea.recoloured, idea.covered, idea.turned}) || idea.turned > 2)
        return false;
    Builder builder(random_, idea, relays);
    const std::optional<Draft> draft = builder.Build();
    if (!draft) return false;
    const std::optional<LevelDescription> start = draft->Level();
    if (!start) return false;
    // The cheap tests first: the fewest actions and the sets of actions among the lines that
    // short, then the greedy player, then what it teaches, and every board last.
    SolverLimits bounded;
    bounded.depth = par;
    bounded.moveSets = true;
    const SolverReport quick = Solve(*start, bounded);
    if (quick.minimum != par || quick.swapShortcuts || quick.truncated || quick.moveSets > 2 ||
        TapsThriceInARow(quick.oneShortest))
        return false;
    if (GreedyOdds(*start, par) >= 0.2) return false;
    std::vector<std::string> tail{"solution:"};
    for (const SolutionStep& step : quick.oneShortest)
        tail.push_back("  " + StepText(step));
    tail.push_back("hints:");
    for (const SolutionStep& step : quick.oneShortest)
        tail.push_back("  " + StepText(step));
    const std::string title = request_.title.empty() ? std::string(idea.name) : request_.title;
    auto parsed = [&](const std::vector<std::string>& head, std::string& text) {
        text = draft->Text(title, head, tail);
        std::vector<std::string> errors;
        return ParseLevel(text, "generated.level", errors);
    };
    // Every check but what it teaches, which is then found by the same searches that check it.
    std::vector<std::string> head{"par: " + std::to_string(par)};
    GeneratedLevel generated;
    const std::optional<LevelDescription> untaught = parsed(head, generated.text);
    if (!untaught || !CheckLevel(*untaught).empty()) return false;
    std::string line = "teaches:";
    for (std::string_view mechanic : kMechanics)
        if (Forced(*start, par, mechanic)) line += " " + std::string(mechanic);
    for (const std::string& wanted : request_.teaches)
        if ((line + " ").find(" " + wanted + " ") == std::string::npos) return false;
    if (line.size() > std::string_view("teaches:").size()) head.push_back(line);
    std::optional<LevelDescription> level = parsed(head, generated.text);
    if (!level) return false;
    generated.level = std::move(*level);
    generated.boards = boards_;
    result_ = std::move(generated);
    return done_ = true;
}

std::optional<GeneratedLevel> GenerateLevel(const GeneratorRequest& request) {
    LevelGenerator generator(request);
    while (!generator.Step()) {
    }
    return generator.Result();
}

} // namespace game
