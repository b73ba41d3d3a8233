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

#include "game/level/LevelChecks.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelSolver.h"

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
