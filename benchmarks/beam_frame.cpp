// The cost of one frame of a lit board of shipped pieces (LitBoard.h; ten rows make fifty pieces, a
// thousand make 5,000). Counts the logic time of a frame, that time per drawn beam line (flat from
// small boards to large ones when every cost grows linearly), and the heap allocations a steady
// frame makes (the goal is none).
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "LitBoard.h"

namespace {

void BeamFrame(benchmark::State& state) {
    bench::LitBoard lit(static_cast<int>(state.range(0)));
    if (const std::string fault = lit.Fault(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    beamtest::LevelBoard& board = lit.board;
    int drawnLines = 0;
    board.world.ForEachObject([&](engine::SceneObject& object) {
        drawnLines += beamtest::Drawn(object.GetComponent<engine::LineRenderer>()) ? 1 : 0;
    });
    long long frames = 0;
    const long long before = bench::Allocations();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        board.world.Step(support::kFrame);
        ++frames;
    }
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    const long long made = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(frames);
    state.counters["logic_us_per_frame"] = spent.count() / static_cast<double>(frames);
    state.counters["lit_pieces"] = static_cast<double>(state.range(0) * 5);
    state.counters["ns_per_beam_line"] = spent.count() * 1000.0 / static_cast<double>(frames) / drawnLines;
}

} // namespace

BENCHMARK(BeamFrame)->Arg(10)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
