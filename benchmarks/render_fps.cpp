// Frames per second of the real game under Mesa's software GL at 1280x720 with two rasteriser
// threads, on the busiest shipped level, and the start-up time to the first shown frame; and how
// many allocations one frame of the real renderer (collecting the scene and drawing it) makes
// once the level runs.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "VirtualDisplay.h"
#include "app/Application.h"
#include "engine/core/World.h"
#include "engine/render/gl/SceneRenderer.h"
#include "game/rules/LevelFile.h"

namespace {

// The build index of the level with the most pieces.
std::string BusiestLevel() {
    std::filesystem::path content = std::filesystem::path(PRISM_SOURCE_DIR) / "content";
    std::ifstream list(content / "build.json");
    nlohmann::json build = nlohmann::json::parse(list, nullptr, false);
    int index = 0, best = 1;
    std::size_t most = 0;
    for (const auto& entry : build.is_object() ? build["numbered"] : nlohmann::json::array()) {
        std::string file = entry.value("file", "");
        std::ifstream level(content / file);
        std::stringstream text;
        text << level.rdbuf();
        std::vector<std::string> errors;
        auto parsed = file.ends_with(".level") ? game::ParseLevel(text.str(), file, errors) : std::nullopt;
        if (parsed && parsed->pieces.size() > most) most = parsed->pieces.size(), best = index;
        ++index;
    }
    return std::to_string(best);
}

void RenderFrames(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "2", 1);
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::filesystem::path data = std::filesystem::temp_directory_path() / "prism-relay-bench";
    setenv("XDG_CONFIG_HOME", (data / "config").c_str(),
           1); // the window's size is not remembered for the player
    app::Application::Figures figures;
    for (auto _ : state) {
        app::Options options;
        options.scene = BusiestLevel();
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
    options.scene = BusiestLevel();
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

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// The cores a level at rest takes in a real window under Xvfb at 1280x720 over five seconds (300
// frames at 60 Hz, after a first run's start-up and entrance are taken away) on llvmpipe with its
// own number of threads, with the frame cap
// and, for comparison, drawing as fast as the machine can.
void CoresAtRest(benchmark::State& state) {
    bench::VirtualDisplay display;
    if (display.display().empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    setenv("DISPLAY", display.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("LP_NUM_THREADS"); // llvmpipe's own choice, as a player's machine has it
    std::filesystem::path data = std::filesystem::temp_directory_path() / "prism-relay-bench-rest";
    const std::filesystem::path config = data / "config";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    auto measure = [&](long frames, bool uncapped, double& cpu, double& wall) {
        app::Options options;
        options.scene = "1";
        options.frames = frames;
        options.uncapped = uncapped;
        options.dataDir = data.string();
        const double cpuBefore = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        app::Application run(options);
        const bool ran = run.Run() == 0;
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu = CpuSeconds() - cpuBefore;
        return ran;
    };
    double cores = 0.0, uncappedCores = 0.0, fps = 0.0;
    for (auto _ : state) {
        double cpuShort = 0, wallShort = 0, cpuLong = 0, wallLong = 0;
        for (bool uncapped : {false, true}) {
            if (!measure(100, uncapped, cpuShort, wallShort) || !measure(400, uncapped, cpuLong, wallLong)) {
                state.SkipWithError("the game did not run in the window");
                return;
            }
            (uncapped ? uncappedCores : cores) = (cpuLong - cpuShort) / (wallLong - wallShort);
            if (!uncapped) fps = 300.0 / (wallLong - wallShort);
        }
    }
    unsetenv("DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    std::filesystem::remove_all(data);
    state.counters["cpu_cores_at_rest"] = cores;
    state.counters["fps_at_rest"] = fps;
    state.counters["cpu_cores_at_rest_uncapped"] = uncappedCores;
}

} // namespace

BENCHMARK(CoresAtRest)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RendererAllocations)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
