/*
 * Searches breadth-first through the boards reachable from a level's start and reports how the
 * level can be solved. The forward pass gives each distinct key one node, links it to the boards
 * its accepted actions lead to and counts shortest action sequences. The backward pass follows
 * those links in reverse from the solved boards; boards it does not reach count as dead. A node's
 * index is its id in all the parallel vectors.
 */
#include "game/level/LevelSolver.h"

#include <limits>
#include <unordered_map>

namespace game {

SolverReport Solve(const LevelDescription& level, const SolverLimits& limits) {
    SolverReport report;
    if (!BoardModel::Fits(level)) {
        report.truncated = true;
        return report;
    }
    struct Node {
        BoardModel board;
        int depth;
        std::uint64_t paths; // shortest action sequences from the start
        int parent;
        SolutionStep step;
        bool solved;
    };
    std::vector<Node> nodes;
    std::vector<std::vector<int>> successors;
    std::unordered_map<std::string, int> seen;
    BoardModel start(level);
    start.Forbid(limits.without);
    const bool startSolved = start.Solved();
    seen.emplace(start.Key(), 0);
    nodes.push_back({start, 0, 1, -1, {}, startSolved});
    successors.emplace_back();
    // Half the range, so adding two capped counts cannot wrap.
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max() / 2;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Solved boards are not expanded, so no counted sequence runs on through one.
        if (nodes[i].solved) continue;
        // Tested before a board is expanded, not per successor, so the final state count can
        // exceed the limit.
        if (nodes.size() >= limits.maxStates) {
            report.truncated = true;
            break;
        }
        const std::vector<SolutionStep> actions = nodes[i].board.Actions();
        for (const SolutionStep& step : actions) {
            BoardModel next = nodes[i].board;
            const BoardModel::Outcome outcome = next.ApplyUnsolved(step);
            if (!outcome.accepted) continue;
            if (outcome.solvedOnlyWhileSwapping) ++report.swapShortcuts;
            // The id offered is the index a new board is about to get; a known key keeps its
            // earlier id.
            auto [found, inserted] = seen.emplace(next.Key(), static_cast<int>(nodes.size()));
            const int id = found->second;
            if (inserted) {
                const bool solved = next.Solved();
                nodes.push_back(
                    {std::move(next), nodes[i].depth + 1, nodes[i].paths, static_cast<int>(i), step, solved});
                successors.emplace_back();
            } else if (nodes[static_cast<std::size_t>(id)].depth == nodes[i].depth + 1) {
                // Only links from the previous depth add sequences: if two actions of a board with
                // one path lead here, the count goes from 1 to 2. Nodes are expanded in depth
                // order, so the count is final before this board's own turn.
                std::uint64_t& paths = nodes[static_cast<std::size_t>(id)].paths;
                paths = std::min(kMost, paths + nodes[i].paths);
            }
            successors[i].push_back(id);
        }
    }
    report.states = nodes.size();

    // Which boards can still reach a solved one: backwards from the solved boards.
    std::vector<std::vector<int>> predecessors(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (int next : successors[i])
            predecessors[static_cast<std::size_t>(next)].push_back(static_cast<int>(i));
    std::vector<bool> alive(nodes.size(), false);
    std::vector<int> queue;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].solved) {
            alive[i] = true;
            queue.push_back(static_cast<int>(i));
            ++report.solvedBoards;
            if (!report.minimum || nodes[i].depth < *report.minimum) {
                report.minimum = nodes[i].depth;
                report.shortestSolutions = 0;
                report.solvedAtMinimum = 0;
            }
            if (nodes[i].depth == *report.minimum) {
                report.shortestSolutions = std::min(kMost, report.shortestSolutions + nodes[i].paths);
                ++report.solvedAtMinimum;
                if (report.oneShortest.empty()) {
                    // Walks the parents back to the start, whose parent is -1, putting each step
                    // in front. A level already solved at the start leaves the list empty.
                    for (int at = static_cast<int>(i); nodes[static_cast<std::size_t>(at)].parent >= 0;
                         at = nodes[static_cast<std::size_t>(at)].parent)
                        report.oneShortest.insert(report.oneShortest.begin(),
                                                  nodes[static_cast<std::size_t>(at)].step);
                }
            }
        }
    while (!queue.empty()) {
        const int at = queue.back();
        queue.pop_back();
        for (int before : predecessors[static_cast<std::size_t>(at)])
            if (!alive[static_cast<std::size_t>(before)]) {
                // Marked when queued, so repeated links and cycles cannot queue a board twice.
                alive[static_cast<std::size_t>(before)] = true;
                queue.push_back(before);
            }
    }
    for (bool ok : alive)
        if (!ok) ++report.deadStates;
    return report;
}

} // namespace game
