// What the game costs a player who opens and closes it: the time from exec of the binary to the
// first frame on the screen that shows the main menu's controls, seen from outside the game; the
// start-up time to the first shown frame as the game measures it in-process, in a window under Xvfb; the time
// from the quit request on that frame to the end of the process, and the peak resident memory of a 600-frame
// run of the real binary, headless and in a window.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "VirtualDisplay.h"
#include "app/Application.h"
#include "app/EndProcess.h"

namespace {

const std::filesystem::path kData = std::filesystem::temp_directory_path() / "prism-relay-bench-startup";

// Shown to the display of the benchmark, with the window's size kept out of the player's settings.
// The sound opens as it would for a player on this machine: its sound server, or the dummy driver
// where there is neither a server nor a sound card.
void UseDisplay(const std::string& display) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("XDG_CONFIG_HOME", (kData / "config").c_str(), 1);
}

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the child tells its parent: start-up in ms, and when (steady clock, the same in every
// process) it asked to quit.
struct Report {
    double startupMs = 0.0;
    std::int64_t quitAt = 0;
};

// A forked child runs the game as main() would, quits on its first shown frame and ends the
// process as main() does; the parent times the end.
bool StartAndQuit(double& startupMs, double& exitMs) {
    int channel[2];
    if (pipe(channel) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        app::Options options;
        options.scene = "Main";
        options.dataDir = kData.string();
        static app::Application* const run = new app::Application(options);
        if (!run->Start() || !run->Frame()) _exit(1);
        Report report;
        report.startupMs = run->Measured().startupMs;
        report.quitAt = Now();
        if (write(channel[1], &report, sizeof report) != sizeof report) _exit(1);
        app::EndProcess(run->Finish());
    }
    close(channel[1]);
    Report report;
    const bool told = read(channel[0], &report, sizeof report) == sizeof report;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const std::int64_t ended = Now();
    if (!told || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    startupMs = report.startupMs;
    exitMs = static_cast<double>(ended - report.quitAt) * 1e-6;
    return true;
}

// Runs the real binary and returns its peak resident set in MB, 0 when it failed.
double PeakResidentMb(const std::vector<std::string>& arguments) {
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        std::string binary = PRISM_BUILD_DIR "/prism-relay";
        argv.push_back(binary.data());
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The menu's "Play" button is green at the middle of its pill: 640,181 of a 1280x720 window, which
// opens at the screen's corner where no window manager places it.
bool PlayShown(Display* screen) {
    XImage* image = XGetImage(screen, DefaultRootWindow(screen), 640, 181, 1, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    const unsigned long red = (pixel >> 16) & 0xff, green = (pixel >> 8) & 0xff;
    return green > 180 && red < 120;
}

// Exec of the binary to the menu's controls on the screen, in ms; 0 when they did not show within
// ten seconds.
double ExecToMenu(Display* screen) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t game = fork();
    if (game == 0) {
        const std::string binary = PRISM_BUILD_DIR "/prism-relay", data = kData.string();
        execl(binary.c_str(), binary.c_str(), "--scene", "Main", "--window", "1280x720", "--data-dir",
              data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    double shownMs = 0.0;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        if (PlayShown(screen)) {
            shownMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    kill(game, SIGTERM);
    waitpid(game, nullptr, 0);
    return shownMs;
}

// Warm: the binary and its libraries are in the page cache after a first run that is not counted.
// The median of five runs, each with a first start's store.
void StartupToMenu(benchmark::State& state) {
    bench::VirtualDisplay display;
    if (display.display().empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    UseDisplay(display.display());
    Display* screen = XOpenDisplay(display.display().c_str());
    if (!screen) {
        state.SkipWithError("the display did not open");
        return;
    }
    std::vector<double> runs;
    for (auto _ : state) {
        runs.clear();
        for (int run = 0; run < 6; ++run) {
            std::filesystem::remove_all(kData);
            const double ms = ExecToMenu(screen);
            if (ms == 0.0) {
                state.SkipWithError("the menu did not show");
                break;
            }
            if (run > 0) runs.push_back(ms);
        }
    }
    XCloseDisplay(screen);
    std::filesystem::remove_all(kData);
    if (runs.empty()) return;
    std::sort(runs.begin(), runs.end());
    state.counters["startup_to_menu_ms"] = runs[runs.size() / 2];
}

void StartupAndExit(benchmark::State& state) {
    bench::VirtualDisplay display;
    if (display.display().empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    UseDisplay(display.display());
    double startupMs = 0.0, exitMs = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(kData);
        if (!StartAndQuit(startupMs, exitMs)) {
            state.SkipWithError("the game did not start and quit in the window");
            return;
        }
    }
    std::filesystem::remove_all(kData);
    state.counters["startup_ms"] = startupMs;
    state.counters["exit_ms"] = exitMs;
}

void PeakMemory(benchmark::State& state) {
    bench::VirtualDisplay display;
    if (display.display().empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    UseDisplay(display.display());
    const std::vector<std::string> run = {"--scene", "Main", "--frames", "600", "--data-dir", kData.string()};
    std::vector<std::string> headless = run;
    headless.push_back("--headless");
    double headlessMb = 0.0, windowMb = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(kData);
        headlessMb = PeakResidentMb(headless);
        std::filesystem::remove_all(kData);
        windowMb = PeakResidentMb(run);
        if (headlessMb == 0.0 || windowMb == 0.0) {
            state.SkipWithError("the game did not run");
            return;
        }
    }
    std::filesystem::remove_all(kData);
    state.counters["peak_rss_mb_headless"] = headlessMb;
    state.counters["peak_rss_mb_window"] = windowMb;
}

} // namespace

BENCHMARK(StartupToMenu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StartupAndExit)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
