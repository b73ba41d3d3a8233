#include "game/rules/LevelSolver.h"

#include <algorithm>
#include <limits>

namespace game {
namespace {

constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max() / 2;
constexpr std::uint32_t kNoParent = std::numeric_limits<std::uint32_t>::max();

// The boards met so far: their keys side by side in one array, found through an open-addressing
// table of their indices.
class BoardTable {
public:
    explicit BoardTable(std::size_t words) : words_(words) { slots_.resize(1024); }

    std::uint32_t Size() const { return size_; }
    const std::uint64_t* Key(std::uint32_t id) const { return keys_.data() + std::size_t{id} * words_; }

    // The index of `key` of the given Hash(), and whether it was met just now.
    std::pair<std::uint32_t, bool> Insert(const std::uint64_t* key, std::uint64_t hash) {
        if (2 * (std::size_t{size_} + 1) > slots_.size()) Grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot slot = slots_[at];
            if (slot.id == 0) {
                slots_[at] = {static_cast<std::uint32_t>(hash >> 32), size_ + 1};
                keys_.insert(keys_.end(), key, key + words_);
                return {size_++, true};
            }
            if (slot.check == static_cast<std::uint32_t>(hash >> 32) && Equal(key, Key(slot.id - 1)))
                return {slot.id - 1, false};
        }
    }

    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }

    std::uint64_t Hash(const std::uint64_t* key) const {
        std::uint64_t hash = 0x9e3779b97f4a7c15ull;
        for (std::size_t i = 0; i < words_; ++i)
            hash = (hash ^ key[i]) * 0xff51afd7ed558ccdull;
        // The last steps of MurmurHash3, so that the low bits of a slot's index hang on every byte.
        hash ^= hash >> 33;
        hash *= 0xc4ceb9fe1a85ec53ull;
        return hash ^ (hash >> 33);
    }

private:
    // By hand: a call to memcmp costs more than these few words.
    bool Equal(const std::uint64_t* a, const std::uint64_t* b) const {
        std::uint64_t differ = 0;
        for (std::size_t i = 0; i < words_; ++i)
            differ |= a[i] ^ b[i];
        return differ == 0;
    }

    // The high half of a key's hash in its slot spares most comparisons of keys that differ.
    struct Slot {
        std::uint32_t check = 0;
        std::uint32_t id = 0; // index + 1, 0 for an empty slot
    };

    void Grow() {
        std::vector<Slot> slots(slots_.size() * 2);
        const std::size_t mask = slots.size() - 1;
        for (std::uint32_t id = 0; id < size_; ++id) {
            const std::uint64_t hash = Hash(Key(id));
            std::size_t at = hash & mask;
            while (slots[at].id != 0)
                at = (at + 1) & mask;
            slots[at] = {static_cast<std::uint32_t>(hash >> 32), id + 1};
        }
        slots_ = std::move(slots);
    }

    std::size_t words_;
    std::uint32_t size_ = 0;
    std::vector<std::uint64_t> keys_;
    std::vector<Slot> slots_;
};

// What the search keeps of each board, beside its key.
struct Nodes {
    std::vector<std::uint16_t> depth;
    std::vector<std::uint64_t> paths; // shortest action sequences from the start
    std::vector<std::uint32_t> parent;
    std::vector<std::uint32_t> step; // the action from the parent: tap bit, from cell, to cell
    std::vector<std::uint8_t> solved;

    void Add(int atDepth, std::uint64_t pathCount, std::uint32_t from, std::uint32_t action, bool isSolved) {
        depth.push_back(static_cast<std::uint16_t>(atDepth));
        paths.push_back(pathCount);
        parent.push_back(from);
        step.push_back(action);
        solved.push_back(isSolved);
    }
};

std::uint32_t Pack(BoardModel::Move move) {
    return (move.kind == SolutionStep::Kind::Tap ? 1u << 16 : 0u) |
           static_cast<std::uint32_t>(move.from) << 8 | static_cast<std::uint32_t>(move.to);
}

SolutionStep Unpack(std::uint32_t packed, int columns) {
    auto position = [&](std::uint32_t cell) {
        return CellPosition{static_cast<int>(cell) % columns, static_cast<int>(cell) / columns};
    };
    return {packed >> 16 ? SolutionStep::Kind::Tap : SolutionStep::Kind::Drag, position(packed >> 8 & 0xff),
            position(packed & 0xff), 0};
}

std::vector<SolutionStep> LineTo(const Nodes& nodes, std::uint32_t id, int columns) {
    std::vector<SolutionStep> line;
    for (std::uint32_t at = id; nodes.parent[at] != kNoParent; at = nodes.parent[at])
        line.push_back(Unpack(nodes.step[at], columns));
    std::reverse(line.begin(), line.end());
    return line;
}

// Boards from which no solved board can be reached, walking the moves backwards from the solved
// ones. `first` indexes each board's moves in `moves`.
std::uint64_t CountDead(const Nodes& nodes, const std::vector<std::uint32_t>& first,
                        const std::vector<std::uint32_t>& moves) {
    const std::size_t count = nodes.solved.size();
    std::vector<std::uint32_t> intoFirst(count + 1, 0);
    for (std::uint32_t to : moves)
        ++intoFirst[to + 1];
    for (std::size_t i = 0; i < count; ++i)
        intoFirst[i + 1] += intoFirst[i];
    std::vector<std::uint32_t> into(moves.size());
    std::vector<std::uint32_t> filled(intoFirst.begin(), intoFirst.end() - 1);
    for (std::uint32_t from = 0; from < count; ++from)
        for (std::uint32_t m = first[from]; m < first[from + 1]; ++m)
            into[filled[moves[m]]++] = from;
    std::vector<bool> alive(count, false);
    std::vector<std::uint32_t> queue;
    for (std::uint32_t i = 0; i < count; ++i)
        if (nodes.solved[i]) {
            alive[i] = true;
            queue.push_back(i);
        }
    while (!queue.empty()) {
        const std::uint32_t at = queue.back();
        queue.pop_back();
        for (std::uint32_t m = intoFirst[at]; m < intoFirst[at + 1]; ++m)
            if (!alive[into[m]]) {
                alive[into[m]] = true;
                queue.push_back(into[m]);
            }
    }
    return static_cast<std::uint64_t>(std::count(alive.begin(), alive.end(), false));
}

// The distinct sets of actions of the lines of `minimum` actions from the start to a solved
// board, up to kMostMoveSets. Boards come in the order of their depth, so the boards on such a
// line are found walking back from the last, and the sets are carried forward from the first.
// A board keeps at most kMostMoveSets sets: those it keeps stay distinct one action on, so the
// count at the end is exact up to the cap.
std::uint64_t CountMoveSets(const Nodes& nodes, int minimum, const std::vector<std::uint32_t>& first,
                            const std::vector<std::uint32_t>& moves,
                            const std::vector<std::uint32_t>& actions) {
    const std::size_t count = nodes.solved.size();
    auto onward = [&](std::uint32_t from, std::uint32_t m) {
        return nodes.depth[moves[m]] == nodes.depth[from] + 1;
    };
    std::vector<bool> useful(count, false);
    for (std::size_t i = count; i-- > 0;) {
        if (nodes.depth[i] > minimum) continue;
        if (nodes.solved[i]) {
            useful[i] = nodes.depth[i] == minimum;
            continue;
        }
        for (std::uint32_t m = first[i]; m < first[i + 1] && !useful[i]; ++m)
            useful[i] = onward(static_cast<std::uint32_t>(i), m) && useful[moves[m]];
    }
    if (!useful[0]) return 0;
    using Set = std::vector<std::uint32_t>;
    std::vector<std::vector<Set>> sets(count);
    sets[0].push_back({});
    std::vector<Set> found;
    auto add = [](std::vector<Set>& into, Set set) {
        if (into.size() < kMostMoveSets && std::find(into.begin(), into.end(), set) == into.end())
            into.push_back(std::move(set));
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!useful[i]) continue;
        if (nodes.solved[i]) {
            for (Set& set : sets[i])
                add(found, std::move(set));
        } else {
            for (std::uint32_t m = first[i]; m < first[i + 1]; ++m) {
                if (!onward(i, m) || !useful[moves[m]]) continue;
                for (const Set& set : sets[i]) {
                    Set longer = set;
                    longer.insert(std::upper_bound(longer.begin(), longer.end(), actions[m]), actions[m]);
                    add(sets[moves[m]], std::move(longer));
                }
            }
        }
        sets[i].clear();
        sets[i].shrink_to_fit();
    }
    return found.size();
}

} // namespace

SolverReport Solve(const LevelDescription& level, const SolverLimits& limits) {
    SolverReport report;
    if (!BoardModel::Fits(level)) {
        report.truncated = true;
        return report;
    }
    const int columns = level.columns;
    BoardModel board(level);
    board.Forbid(limits.without);
    BoardModel next = board;
    const std::size_t words = board.KeyWords();
    BoardTable table(words);
    // Keys are compared as whole words: the bytes past the key stay zero.
    std::vector<std::uint64_t> parentKey(words, 0);
    Nodes nodes;
    board.Encode(parentKey.data());
    table.Insert(parentKey.data(), table.Hash(parentKey.data()));
    nodes.Add(0, 1, kNoParent, 0, board.Solved());
    const bool bounded = limits.depth.has_value();
    if (bounded && nodes.solved[0]) {
        report.minimum = 0;
        report.states = 1;
        return report;
    }
    // A bounded search that counts the sets of actions keeps the moves among the boards it meets
    // and finishes the depth of the first solved board instead of stopping at it.
    const bool setsWithin = bounded && limits.moveSets;
    const bool keepMoves = (limits.deadStates && !bounded) || setsWithin;
    int bound = bounded ? *limits.depth : 0;
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> moves;
    std::vector<std::uint32_t> actions; // beside `moves`, when the sets of actions are asked for
    const bool keepActions = keepMoves && limits.moveSets;
    // The moves of one board, gathered first so that their slots in the table are fetched at once.
    std::vector<std::uint64_t> batch(board.MostActions() * words);
    std::vector<std::uint32_t> steps(board.MostActions());
    std::vector<std::uint64_t> hashes(board.MostActions());
    bool found = false;
    std::uint32_t i = 0;
    for (; i < table.Size() && !found; ++i) {
        if (keepMoves) first.push_back(static_cast<std::uint32_t>(moves.size()));
        if (nodes.solved[i]) continue;
        const int depth = nodes.depth[i] + 1;
        if (bounded && depth > bound) break;
        if (table.Size() >= limits.maxStates) {
            report.truncated = true;
            break;
        }
        std::copy_n(table.Key(i), words, parentKey.begin());
        board.Decode(parentKey.data());
        std::size_t count = 0;
        board.ForEachSuccessor(
            parentKey.data(), next,
            [&](BoardModel::Move move, const std::uint64_t* key, const BoardModel::Outcome& outcome) {
                if (outcome.solvedOnlyWhileSwapping) ++report.swapShortcuts;
                CopyWords(key, words, &batch[count * words]);
                steps[count++] = Pack(move);
            });
        // Every slot that this board's moves look at is asked of memory before the first look.
        for (std::size_t k = 0; k < count; ++k) {
            hashes[k] = table.Hash(&batch[k * words]);
            table.Prefetch(hashes[k]);
        }
        for (std::size_t k = 0; k < count && !found; ++k) {
            const auto [id, inserted] = table.Insert(&batch[k * words], hashes[k]);
            if (inserted) {
                next.Decode(&batch[k * words]);
                const bool solved = next.Solved();
                nodes.Add(depth, nodes.paths[i], i, steps[k], solved);
                if (bounded && solved && !report.minimum) {
                    found = !setsWithin;
                    bound = depth;
                    report.minimum = depth;
                    report.oneShortest = LineTo(nodes, id, columns);
                }
            } else if (nodes.depth[id] == depth) {
                nodes.paths[id] = std::min(kMost, nodes.paths[id] + nodes.paths[i]);
            }
            if (keepMoves) moves.push_back(id);
            if (keepActions) actions.push_back(steps[k]);
        }
    }
    report.states = table.Size();
    if (bounded) {
        if (setsWithin && report.minimum) {
            first.resize(std::size_t{table.Size()} + 1, static_cast<std::uint32_t>(moves.size()));
            report.moveSets = CountMoveSets(nodes, *report.minimum, first, moves, actions);
        }
        return report;
    }

    for (std::uint32_t id = 0; id < table.Size(); ++id) {
        if (!nodes.solved[id]) continue;
        ++report.solvedBoards;
        // Boards come in the order of their depth, so the first solved one is at the minimum.
        if (!report.minimum) {
            report.minimum = nodes.depth[id];
            report.oneShortest = LineTo(nodes, id, columns);
        }
        if (nodes.depth[id] == *report.minimum) {
            report.shortestSolutions = std::min(kMost, report.shortestSolutions + nodes.paths[id]);
            ++report.solvedAtMinimum;
        }
    }
    if (keepMoves) {
        first.resize(std::size_t{table.Size()} + 1, static_cast<std::uint32_t>(moves.size()));
        report.deadStates = CountDead(nodes, first, moves);
        if (keepActions && report.minimum)
            report.moveSets = CountMoveSets(nodes, *report.minimum, first, moves, actions);
    }
    return report;
}

} // namespace game
