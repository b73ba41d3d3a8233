// Frame time of the main scene with its ambient effects on and off, in the real game under Mesa's
// software GL at 1280x720 with two rasteriser threads: effects off must be cheaper to draw.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Application.h"
#include "app/Identity.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "game/world/StoreKeys.h"

namespace {

void MainSceneFrames(benchmark::State& state) {
    const bool effects = state.range(0) != 0;
    setenv("LP_NUM_THREADS", "2", 1);
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::filesystem::path data = std::filesystem::temp_directory_path() / "prism-relay-bench-ambient";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    {
        engine::KeyValueStore store(
            std::make_unique<engine::SqliteStore>(engine::StoreFile(data), app::kStoreMark));
        // A player who has set the switches: the main menu keeps such a store as it is.
        store.SetString(game::key::MusicSwitch, game::stored::Yes);
        store.SetString(game::key::Effects, effects ? game::stored::Yes : game::stored::No);
        store.Save();
    }
    app::Application::Figures figures;
    std::size_t particles = 0;
    for (auto _ : state) {
        app::Options options;
        options.scene = "Main";
        options.frames = 400;
        options.dataDir = data.string();
        app::Application run(options);
        if (run.Run() != 0) state.SkipWithError("the game did not run");
        figures = run.Measured();
        // What the last frame had to draw besides the meshes and the menu.
        particles = 0;
        run.GetWorld().ForEachObject([&](engine::SceneObject& object) {
            auto* system = object.GetComponent<engine::ParticleSystem>();
            if (system && object.ActiveInHierarchy()) particles += system->AliveCount();
        });
    }
    std::filesystem::remove_all(data);
    std::vector<double> frames = figures.frameMs;
    if (frames.size() > 100) frames.erase(frames.begin(), frames.begin() + 100); // the mist has spread
    std::sort(frames.begin(), frames.end());
    if (frames.empty()) return;
    state.counters["frame_ms_median"] = frames[frames.size() / 2];
    state.counters["particles"] = static_cast<double>(particles);
    state.counters["frame_ms_p99"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
}

} // namespace

BENCHMARK(MainSceneFrames)->ArgName("effects")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
