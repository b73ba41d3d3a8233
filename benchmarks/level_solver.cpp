// The solver over the whole shipped set, read from the build list: the time one search of every
// level takes (every reachable board, with the dead ones counted, as the level tool reports it) and
// the boards it searches per second of processor time; and the time the level checks of the whole
// set take, as the tests run them. The set is to stay well under 30 s on two cores.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/rules/LevelChecks.h"
#include "game/rules/LevelFile.h"
#include "game/rules/LevelSolver.h"

namespace {

namespace fs = std::filesystem;

std::vector<game::LevelDescription> ShippedLevels() {
    const fs::path content = fs::path(PRISM_SOURCE_DIR) / "content";
    auto read = [](const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    std::vector<game::LevelDescription> levels;
    const nlohmann::json list = nlohmann::json::parse(read(content / "build.json"));
    for (const auto& entry : list["numbered"]) {
        const std::string file = entry["file"];
        std::vector<std::string> errors;
        if (!file.ends_with(".level")) continue;
        if (auto level = game::ParseLevel(read(content / file), file, errors))
            levels.push_back(std::move(*level));
    }
    return levels;
}

// A deep board made for timing, not shipped: two blocks stand in each other's places and three
// more in a ring, one of them blue, and the colour button must be tapped round to red first. Par
// 10, 262,080 reachable boards, as deep and as wide as the deepest levels are to be.
constexpr const char* kHardBoard = R"(
title: Hard
par: 10
teaches: relay split recolour cycle
cells:
  - - . - .
  - . - . -
  # - . . #
  # - - - -
  . - . # -
pieces:
  emitter red east at a3
  relay red 3 turn 180 at c5
  relay red 2 at c3
  relay red 2 turn 90 at c1
  relay blue 2 turn 180 at a1
  relay red 2 turn 270 at e5
  change green at d1
  target red at e3
  target red at a2
solution:
  drag c3 d3
  drag c5 c3
  drag d3 c5
  tap d1
  tap d1
  tap d1
  drag a1 d1
  drag e5 a1
  drag c1 e5
  drag d1 c1
)";

game::LevelDescription HardBoard() {
    std::vector<std::string> errors;
    return game::ParseLevel(kHardBoard, "hard.level", errors).value();
}

void SolveHardBoard(benchmark::State& state) {
    const game::LevelDescription level = HardBoard();
    std::uint64_t boards = 0;
    for (auto _ : state) {
        const game::SolverReport report = game::Solve(level);
        boards += report.states;
        benchmark::DoNotOptimize(report.minimum);
    }
    state.counters["boards_per_second"] =
        benchmark::Counter(static_cast<double>(boards), benchmark::Counter::kIsRate);
}
BENCHMARK(SolveHardBoard)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void CheckHardBoard(benchmark::State& state) {
    const game::LevelDescription level = HardBoard();
    for (auto _ : state)
        benchmark::DoNotOptimize(game::CheckLevel(level).size());
}
BENCHMARK(CheckHardBoard)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void SolveShippedSet(benchmark::State& state) {
    const std::vector<game::LevelDescription> levels = ShippedLevels();
    std::uint64_t boards = 0;
    for (auto _ : state) {
        for (const auto& level : levels) {
            const game::SolverReport report = game::Solve(level);
            boards += report.states;
            benchmark::DoNotOptimize(report.minimum);
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["boards_per_second"] =
        benchmark::Counter(static_cast<double>(boards), benchmark::Counter::kIsRate);
    state.counters["boards_per_set"] =
        static_cast<double>(boards) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(SolveShippedSet)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void CheckShippedSet(benchmark::State& state) {
    const std::vector<game::LevelDescription> levels = ShippedLevels();
    std::size_t faults = 0;
    for (auto _ : state) {
        for (const auto& level : levels)
            faults += game::CheckLevel(level).size();
        faults += game::CheckCurve(levels).size() + game::CheckFacings(levels).size();
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["faults"] =
        static_cast<double>(faults) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(CheckShippedSet)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
