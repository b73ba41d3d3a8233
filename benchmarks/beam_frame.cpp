// The cost of one frame of a lit board of shipped pieces: rows of an emitter feeding a relay block
// that turns the beam, a portal and another block into a target, five lit pieces a row (ten rows
// make fifty, a thousand make 5,000), with the level controller testing for completion at every
// lighting of a target. Counts the logic time of a frame, that time per drawn beam line (flat from
// small boards to large ones when every cost grows linearly), and the heap allocations a steady
// frame makes (the goal is none).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <vector>

#include "AllocationCounter.h"
#include "engine/render/LineRenderer.h"
#include "tests/support/BeamFixtures.h"
#include "tests/support/BeamLevel.h"
// The board is built with the tests' own piece fixtures, compiled into this binary.

namespace {

using beamtest::Cell;

// Keeps the standard error shut while it lives: lighting every target of a large board at once
// plays more sounds than the ring of sound objects holds, and each reuse of a playing one is told.
class QuietErrors {
public:
    QuietErrors() : saved_(dup(2)) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 2);
        close(quiet);
    }
    ~QuietErrors() {
        dup2(saved_, 2);
        close(saved_);
    }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    int saved_;
};

void BeamFrame(benchmark::State& state) {
    beamtest::LevelBoard board;
    std::vector<game::BeamRelay*> receivers;
    std::vector<game::Target*> targets;
    std::optional<QuietErrors> quiet(std::in_place);
    board.harness.Build([&](engine::World& w) {
        beamtest::PlaceLevelController(w, board);
        for (int row = 0; row < state.range(0); ++row) {
            const float z = 3.0f * static_cast<float>(row);
            beamtest::PlaceEmitter(w, Cell(0, z), "up", "red");
            // A corner block turns the beam from +x to +z, into the portal.
            receivers.push_back(&beamtest::PlaceRelayBlock(w, "2", "red", Cell(2, z), 270));
            receivers.push_back(
                &beamtest::PlacePortalPair(w, "1", "red", Cell(2, z + 1.5f), "left", Cell(5, z + 1.5f), 90));
            receivers.push_back(&beamtest::PlaceRelayBlock(w, "3", "red", Cell(7, z + 1.5f)));
            targets.push_back(&beamtest::PlaceTarget(w, Cell(9, z + 1.5f), "red"));
            beamtest::Obstacle(w, Cell(7, z + 2.6f)); // takes the "3" block's side beam
        }
    });
    board.Step(beamtest::kSettleFrames + 10); // past the entrance, and warms the routine and tween pools
    quiet.reset();
    for (const game::BeamRelay* piece : receivers) {
        bool sending = false;
        for (const game::BeamFace& face : piece->faces)
            sending = sending || beamtest::Drawn(face.line.Get());
        if (!sending) {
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
