#pragma once
// What a shipped level is held to, proven by the solver: its par is the fewest actions and its
// solution's length; it is no giveaway (one action only for a tutorial); no colour swap in flight
// solves it; every emitter, piece and button is needed unless it is a decoy; what it teaches, every
// shortest solution uses. Over a set: par rises through each world of twelve, except where a
// level brings in a mechanic, and emitters face every way.
#include <string>
#include <vector>

#include "game/rules/LevelFile.h"
#include "game/rules/LevelSolver.h"

namespace game {

inline constexpr std::size_t kLevelsPerWorld = 12;

// The faults of one level, one sentence each; empty when it holds.
std::vector<std::string> CheckLevel(const LevelDescription& level);
// The same, given the search over every reachable board that a caller has made already.
std::vector<std::string> CheckLevel(const LevelDescription& level, const SolverReport& report);
// The faults of the set's curve, with the levels in build order.
std::vector<std::string> CheckCurve(const std::vector<LevelDescription>& levels);
// The faults of the set's emitters: each of the four ways is faced by an emitter of some level.
std::vector<std::string> CheckFacings(const std::vector<LevelDescription>& levels);

// The faults of the level's titles: each of the seven languages has one, with typographic
// apostrophes.
std::vector<std::string> CheckTitles(const LevelDescription& level);

BoardModel::Without Forbidding(std::string_view mechanic);

} // namespace game
