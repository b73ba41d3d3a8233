// The time to generate one proven level of a given par on one core: the median and the 90th
// percentile over a run of seeds, since one seed may try many boards before one holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/rules/LevelGenerator.h"

namespace {

void GenerateAtPar(benchmark::State& state) {
    const int par = static_cast<int>(state.range(0));
    std::vector<double> seconds;
    std::uint64_t seed = 0;
    int failed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto level = game::GenerateLevel({seed++, par, {}, ""});
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        failed += !level;
        benchmark::DoNotOptimize(level);
    }
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_s"] = seconds[seconds.size() / 2];
    state.counters["p90_s"] = seconds[std::min(seconds.size() - 1, seconds.size() * 9 / 10)];
    state.counters["failed"] = failed;
}
// Twenty seeds each.
BENCHMARK(GenerateAtPar)
    ->Arg(6)
    ->Arg(7)
    ->Arg(8)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
