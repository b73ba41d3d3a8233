// The cost of one frame of a lit board: ten rows, each an emitter feeding a relay block, a
// portal and another block into a target, fifty lit pieces in all, with the level controller
// testing for completion at every lighting of a target. Counts the logic time of a
// frame and the heap allocations a steady frame makes (the goal is none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "tests/support/BeamFixtures.h"
#include "tests/support/BeamLevel.h"
// The board is built with the tests' own piece fixtures, compiled into this binary.

namespace {

using beamtest::Cell;

void BeamFrame(benchmark::State& state) {
    beamtest::LevelBoard board;
    std::vector<game::BeamRelay*> receivers;
    std::vector<game::Target*> targets;
    board.harness.Build([&](engine::World& w) {
        beamtest::PlaceLevelController(w, board);
        for (int row = 0; row < 10; ++row) {
            const float z = 3.0f * static_cast<float>(row);
            beamtest::PlaceEmitter(w, Cell(0, z), "up", "red");
            receivers.push_back(&beamtest::PlaceRelayBlock(w, "2", "red", Cell(2, z)));
            receivers.push_back(
                &beamtest::PlacePortalPair(w, "red", Cell(4, z), "up", Cell(6, z + 1), {"up"}));
            receivers.push_back(&beamtest::PlaceRelayBlock(w, "3", "red", Cell(8, z + 1)));
            targets.push_back(&beamtest::PlaceTarget(w, Cell(10, z + 1), "red"));
            beamtest::Obstacle(w, Cell(8, z + 2.5f)); // takes the "3" block's side beam
        }
    });
    board.Step(120); // past the emitters' start, and warms the routine and tween pools
    for (const game::BeamRelay* piece : receivers) {
        if (!beamtest::Drawn(beamtest::FaceLine(*piece, "up"))) {
            state.SkipWithError("a piece of the board is not lit");
            return;
        }
    }
    for (const game::Target* target : targets) {
        if (beamtest::Indicator(*target) != game::colour::White) {
            state.SkipWithError("a target is not lit");
            return;
        }
    }
    long long frames = 0;
    const long long before = bench::allocations.load();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        board.world.Step(support::kFrame);
        ++frames;
    }
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    const long long made = bench::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(frames);
    state.counters["logic_us_per_frame"] = spent.count() / static_cast<double>(frames);
}

} // namespace

BENCHMARK(BeamFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
