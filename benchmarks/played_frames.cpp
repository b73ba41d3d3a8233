// Real frames of the game played as a player plays it, under Mesa's software GL with two rasteriser
// threads: the frame time of the busiest shipped level while its view turns and while its pieces
// are carried (1280x720 and 1920x1080), and the heap allocations of every frame while each shipped
// level is played by its recorded solution after its entrance, to the end panel's last press.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BusiestLevel.h"
#include "app/Application.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/level/Autoplay.h"
#include "game/world/StoreKeys.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/Walker.h"

namespace {

const std::filesystem::path kData = std::filesystem::temp_directory_path() / "prism-relay-bench-played";

void UseSoftwareGl() {
    setenv("LP_NUM_THREADS", "2", 1);
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", (kData / "config").c_str(), 1); // the window's size is not remembered
}

app::Options Played(int scene, int width, int height) {
    app::Options options;
    options.scene = std::to_string(scene);
    options.uncapped = true;
    options.frames = 100000; // the fixed clock: every run shows the same game; it ends well before
    options.width = width;
    options.height = height;
    options.dataDir = kData.string();
    return options;
}

// Runs frames until the run ends, timing each one; `keep` says, after a frame, whether it counts.
template <typename Keep> bool TimedFrames(app::Application& run, std::vector<double>& frameMs, Keep keep) {
    if (!run.Start()) return false;
    for (bool more = true; more;) {
        const auto start = std::chrono::steady_clock::now();
        more = run.Frame();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (keep(run)) frameMs.push_back(ms);
    }
    return run.Finish() == 0;
}

double P99(std::vector<double> frames) {
    if (frames.empty()) return 0.0;
    std::sort(frames.begin(), frames.end());
    return frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
}

constexpr int kTurns = 8;

void Motion(benchmark::State& state, int width, int height) {
    UseSoftwareGl();
    const int level = bench::BusiestLevel();
    std::vector<double> turn, drag;
    for (auto _ : state) {
        turn.clear(), drag.clear();
        std::filesystem::remove_all(kData);
        {
            app::Options carried = Played(level, width, height);
            carried.autoplay = true;
            app::Application play(carried); // gone before the next run opens the same store
            if (!TimedFrames(play, drag, [](app::Application& run) { return run.Player()->Carrying(); })) {
                state.SkipWithError("the level was not played");
                return;
            }
        }
        // The view turns a whole round twice once the level stands ready, then the run ends.
        std::vector<support::Step> steps(kTurns, [](support::Walker& walker) {
            return walker.world.Store().GetString(game::key::Ready) == game::stored::Yes &&
                   walker.Press("RotateForwardTime");
        });
        steps.push_back(support::Then([](support::Walker& walker) { walker.world.RequestQuit(); }));
        std::unique_ptr<support::Walker> walker;
        app::Application turned(Played(level, width, height));
        turned.onStart = [&](engine::World& world, engine::InputSystem& input) {
            walker = std::make_unique<support::Walker>(world, input, steps);
        };
        glm::vec3 was{};
        const bool ran = TimedFrames(turned, turn, [&](app::Application& run) {
            const engine::Camera* camera = engine::Camera::Main(run.GetWorld());
            if (!camera) return false;
            const glm::vec3 at = camera->Owner().Position();
            const bool moved =
                walker && walker->world.Store().GetString(game::key::Ready) == game::stored::Yes && at != was;
            was = at;
            return moved;
        });
        const bool walked = walker && walker->Finished();
        walker.reset();
        if (!ran || !walked || turn.empty()) {
            state.SkipWithError("the view did not turn");
            return;
        }
    }
    std::filesystem::remove_all(kData);
    state.counters["turn_frame_ms_p99"] = P99(turn);
    state.counters["drag_frame_ms_p99"] = P99(drag);
    state.counters["turn_frames"] = static_cast<double>(turn.size());
    state.counters["drag_frames"] = static_cast<double>(drag.size());
}

// A small window: what a frame allocates does not depend on its size.
void RealFrameAllocations(benchmark::State& state) {
    UseSoftwareGl();
    long long frames = 0, made = 0, worst = 0;
    int worstLevel = 0;
    for (auto _ : state) {
        for (const support::ShippedLevel& level : support::ShippedLevels()) {
            std::filesystem::remove_all(kData);
            app::Options options = Played(level.buildIndex, 640, 360);
            options.autoplay = true;
            app::Application run(options);
            if (!run.Start()) {
                state.SkipWithError("a level did not start");
                return;
            }
            for (bool more = true; more;) {
                const long long before = bench::Allocations();
                more = run.Frame();
                const long long frame = bench::Allocations() - before;
                if (!run.Player()->PastEntrance()) continue;
                ++frames, made += frame;
                if (frame > worst) worst = frame, worstLevel = level.buildIndex;
            }
            if (run.Finish() != 0) {
                state.SkipWithError(
                    ("level " + std::to_string(level.buildIndex) + " was not solved").c_str());
                return;
            }
        }
    }
    std::filesystem::remove_all(kData);
    state.counters["allocs_mean_real_frame"] =
        frames ? static_cast<double>(made) / static_cast<double>(frames) : 0.0;
    state.counters["allocs_worst_real_frame"] = static_cast<double>(worst);
    state.counters["allocs_worst_level"] = worstLevel;
    state.counters["real_frames"] = static_cast<double>(frames);
}

} // namespace

BENCHMARK_CAPTURE(Motion, 1280x720, 1280, 720)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Motion, 1920x1080, 1920, 1080)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(RealFrameAllocations)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
