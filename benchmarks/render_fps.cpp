// Frames per second of the real game under Mesa's software GL at 1280x720 with two rasteriser
// threads, on the busiest shipped level, and the start-up time to the first shown frame; and how
// many allocations one frame of the real renderer (collecting the scene and drawing it) makes
// once the level runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "AllocationCounter.h"
#include "BusiestLevel.h"
#include "app/Application.h"
#include "engine/core/World.h"
#include "engine/render/gl/SceneRenderer.h"

namespace {

void RenderFrames(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "2", 1);
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::filesystem::path data = std::filesystem::temp_directory_path() / "prism-relay-bench";
    setenv("XDG_CONFIG_HOME", (data / "config").c_str(),
           1); // the window's size is not remembered for the player
    app::Application::Figures figures;
    for (auto _ : state) {
        app::Options options;
        options.scene = std::to_string(bench::BusiestLevel());
        options.frames = 400;
        options.uncapped = true;
        options.dataDir = data.string();
        app::Application run(options);
        if (run.Run() != 0) state.SkipWithError("the game did not run");
        figures = run.Measured();
    }
    std::filesystem::remove_all(data);
    std::vector<double> frames = figures.frameMs;
    if (frames.size() > 100) frames.erase(frames.begin(), frames.begin() + 100); // past the entrance
    std::sort(frames.begin(), frames.end());
    if (frames.empty()) return;
    double median = frames[frames.size() / 2];
    double p99 = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["fps_median"] = 1000.0 / median;
    state.counters["frame_ms_median"] = median;
    state.counters["frame_ms_p99"] = p99;
    state.counters["startup_ms"] = figures.startupMs;
}

void RendererAllocations(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "2", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::filesystem::path data = std::filesystem::temp_directory_path() / "prism-relay-bench-allocs";
    setenv("XDG_CONFIG_HOME", (data / "config").c_str(),
           1); // the window's size is not remembered for the player
    app::Options options;
    options.scene = std::to_string(bench::BusiestLevel());
    options.frames = 200; // past the entrance: the level runs
    options.uncapped = true;
    options.dataDir = data.string();
    app::Application run(options);
    if (run.Run() != 0 || !run.Renderer()) {
        state.SkipWithError("the game did not run in a window");
        return;
    }
    engine::World& world = run.GetWorld();
    run.Renderer()->RenderPhase(world);
    long long frames = 0;
    const long long before = bench::Allocations();
    for (auto _ : state) {
        run.Renderer()->RenderPhase(world);
        ++frames;
    }
    const long long made = bench::Allocations() - before;
    state.counters["allocs_per_rendered_frame"] = static_cast<double>(made) / static_cast<double>(frames);
    std::filesystem::remove_all(data);
}

} // namespace

BENCHMARK(RendererAllocations)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
