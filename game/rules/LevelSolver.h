#pragma once
// Breadth-first search over a board's player actions (drags between free landing places, taps on
// buttons), from the board as the level starts to every board it can reach. A solved board ends
// a line of play, as it does in the game.
//
// Boards are held as the board model's packed keys in one flat open-addressing table, so that a
// search of a few hundred thousand boards takes a fraction of a second.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/rules/BoardModel.h"

namespace game {

struct SolverReport {
    std::optional<int> minimum;          // fewest actions that solve the board; none if it cannot be
    std::uint64_t shortestSolutions = 0; // action sequences of that length that solve it
    std::uint64_t solvedAtMinimum = 0;   // distinct solved boards they end on
    std::uint64_t solvedBoards = 0;      // distinct solved boards reachable at all
    std::uint64_t states = 0;            // boards searched
    std::uint64_t deadStates = 0;        // boards from which no solved board can be reached
    // Actions on reachable boards that solve it only while a colour swap runs.
    std::uint64_t swapShortcuts = 0;
    bool truncated = false; // the search stopped at its state limit
    // Distinct sets of actions (the same actions in another order are one set) among the
    // shortest solutions, counted up to kMostMoveSets; only when the limits ask for them.
    std::uint64_t moveSets = 0;
    std::vector<SolutionStep> oneShortest;
};

struct SolverLimits {
    std::uint64_t maxStates = 2'000'000;
    BoardModel::Without without;
    // Only whether some line of at most this many actions solves the board: the search goes no
    // deeper and stops at the first solved board, and the report holds the minimum, one shortest
    // solution, the boards searched and the colour-swap shortcuts met on the way alone.
    std::optional<int> depth;
    // Boards from which no solved board can be reached, counted by keeping every move made.
    bool deadStates = true;
    // The shortest solutions' distinct sets of actions, counted with the dead boards; with a
    // depth, counted over the lines of at most that many actions alone.
    bool moveSets = false;
};

inline constexpr std::uint64_t kMostMoveSets = 8;

SolverReport Solve(const LevelDescription& level, const SolverLimits& limits = {});

} // namespace game
