// The cores the real game takes at rest: the binary in a window under Xvfb, in the main menu and in
// levels 1 and 57, with its effects on and off, at 1280x720 and 1920x1080. Every thread of the
// process counts (llvmpipe's rasteriser threads do most of the work), over ten seconds after
// eight of warm-up: the mist takes several seconds to spread, so an early window reads low.
// llvmpipe keeps its own number of threads, as a player's machine has it. Takes about 4 minutes.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "VirtualDisplay.h"
#include "app/Identity.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "game/world/StoreKeys.h"

namespace {

constexpr std::chrono::seconds kWarmUp{8};
constexpr std::chrono::seconds kWindow{10};

const std::filesystem::path kData = std::filesystem::temp_directory_path() / "prism-relay-bench-rest";

// A returning player's store, with the effects switched as asked. A level was entered once: else
// the main menu's first-run reset would clear the store, the effects switch with it.
void StorePlayer(bool effects) {
    namespace key = game::key;
    std::filesystem::remove_all(kData);
    std::filesystem::create_directories(kData);
    engine::KeyValueStore store(
        std::make_unique<engine::SqliteStore>(engine::StoreFile(kData), app::kStoreMark));
    store.SetInt(key::ConsentAnswered, 1);
    store.SetInt(key::HighestLevel, 1);
    store.SetString(key::Effects, effects ? game::stored::Yes : game::stored::No);
    store.Save();
}

// The CPU seconds all live threads of `process` have spent.
double ThreadSeconds(pid_t process) {
    const double tick = 1.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    double seconds = 0.0;
    std::error_code ignored; // a thread that ends while it is read is skipped
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task", ignored)) {
        std::ifstream file(task.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::size_t end = text.rfind(')'); // the name may hold spaces
        if (end == std::string::npos) continue;
        std::istringstream fields(text.substr(end + 2));
        std::string field;
        // Fields 3 to 13 come before utime (14) and stime (15).
        for (int i = 3; i <= 13; ++i)
            fields >> field;
        double user = 0, system = 0;
        fields >> user >> system;
        seconds += (user + system) * tick;
    }
    return seconds;
}

void AtRest(benchmark::State& state, const std::string& scene, const std::string& size, bool effects) {
    bench::VirtualDisplay display("1920x1080x24");
    if (display.display().empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    double cores = 0.0;
    for (auto _ : state) {
        StorePlayer(effects);
        const pid_t game = fork();
        if (game == 0) {
            setenv("DISPLAY", display.display().c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("XDG_CONFIG_HOME", (kData / "config").c_str(), 1);
            unsetenv("LP_NUM_THREADS");
            const std::string binary = PRISM_BUILD_DIR "/prism-relay", data = kData.string();
            execl(binary.c_str(), binary.c_str(), "--scene", scene.c_str(), "--window", size.c_str(),
                  "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(kWarmUp);
        const double before = ThreadSeconds(game);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(kWindow);
        const double spent = ThreadSeconds(game) - before;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        int status = 0;
        const bool running = waitpid(game, &status, WNOHANG) == 0;
        kill(game, SIGTERM);
        waitpid(game, &status, 0);
        if (!running) {
            state.SkipWithError("the game ended before it was measured");
            return;
        }
        cores = spent / wall;
    }
    std::filesystem::remove_all(kData);
    state.counters[effects ? "cpu_cores_at_rest_effects_on" : "cpu_cores_at_rest_effects_off"] = cores;
}

} // namespace

int main(int argc, char** argv) {
    const std::pair<const char*, const char*> scenes[] = {
        {"Main", "main_menu"}, {"1", "level_1"}, {"57", "level_57"}};
    for (const char* size : {"1280x720", "1920x1080"})
        for (const auto& [scene, name] : scenes)
            for (bool effects : {true, false})
                benchmark::RegisterBenchmark(
                    ("AtRest/" + std::string(name) + "/" + size + (effects ? "/effects_on" : "/effects_off"))
                        .c_str(),
                    [scene = std::string(scene), size = std::string(size), effects](benchmark::State& state) {
                        AtRest(state, scene, size, effects);
                    })
                    ->Iterations(1)
                    ->Unit(benchmark::kSecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
