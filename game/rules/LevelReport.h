#pragma once
// What a level is like to play, for its designer: how many ways solve it at par, how many boards
// lead nowhere, whether it only asks to set each block down once, and how often a player who
// always plays for the most lit targets solves it within par.
#include <cstdint>
#include <optional>
#include <string>

#include "game/rules/LevelFile.h"
#include "game/rules/LevelSolver.h"

namespace game {

struct LevelReport {
    SolverReport search; // every reachable board, dead ones and the sets of actions counted
    // Every shortest solution drags each piece once and drops none on a button.
    bool purePlacement = false;
    // The chance that a greedy player solves it within par: from each board they pick at random
    // among the accepted actions that light the most targets (a solving one first of all).
    double greedyOdds = 0.0;
    // The recorded solution taps one button three times in a row.
    bool tripleTap = false;
};

LevelReport ReportLevel(const LevelDescription& level);
// The greedy player's chance of solving within `steps` actions, computed exactly.
double GreedyOdds(const LevelDescription& level, int steps);
// Whether some line taps one button three times in a row.
bool TapsThriceInARow(const std::vector<SolutionStep>& line);
// The report as lines of text, each starting with two spaces.
std::string ReportText(const LevelReport& report);

// What a shipped set is designed to, from its levels' reports in build order, in worlds of
// kLevelsPerWorld: from the second world on a greedy player solves a level within par at most one
// time in five, but for a world's first two levels; a world has at most three levels of pure
// placement; no two levels share both their pieces and what they teach; and a button is tapped
// three times in a row only in the level that brings in the cycle. The faults, one sentence each.
inline constexpr double kMostGreedyOdds = 0.2;
inline constexpr std::size_t kGreedyFreeLevels = 2; // at the start of each world
inline constexpr std::size_t kMostPurePerWorld = 3;
std::vector<std::string> CheckDesign(const std::vector<LevelDescription>& levels,
                                     const std::vector<LevelReport>& reports);

} // namespace game
