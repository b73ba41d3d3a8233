#pragma once
// One run of the game: the world, its services and backends, and the frame loop.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/CommandLine.h"

namespace engine {
struct BuildEntry;
class InputSystem;
class GlWindow;
class SceneRenderer;
class StoreBackend;
class World;
} // namespace engine

namespace game {
class Autoplay;
} // namespace game

namespace app {

class Application {
public:
    explicit Application(Options options);
    ~Application();
    // Returns the process exit code.
    int Run();
    // Called once the first scene is asked for, before the first frame: tests install a driver
    // of the pointer here to walk the game as a player would.
    std::function<void(engine::World&, engine::InputSystem&)> onStart;

    // The same run in steps, for hosts that own the loop (a browser calls back once a frame):
    // Start is false when the run could not start (exit code 1); Frame is false once the run is
    // over; Finish returns the exit code.
    bool Start();
    bool Frame();
    int Finish();

    // Lets the host wrap the store file's backend, say to copy every save to where it lasts.
    using StoreWrapper =
        std::function<std::unique_ptr<engine::StoreBackend>(std::unique_ptr<engine::StoreBackend>)>;
    void WrapStore(StoreWrapper wrapper);

    // What a run measured of itself: from construction to the first frame drawn and shown, and,
    // in a run of a counted number of frames, the wall time of the frames after it (the first
    // 65,536 of them).
    struct Figures {
        double startupMs = 0.0;
        std::vector<double> frameMs;
    };
    const Figures& Measured() const { return figures_; }

    // What the run left behind, for tests that look at the last frame: the world as it ended and,
    // when a window was open, the renderer and its window (whose last frame can still be read).
    engine::World& GetWorld();
    engine::SceneRenderer* Renderer();
    engine::GlWindow* Window();
    // The player of --autoplay, when the run had one.
    const game::Autoplay* Player() const;

private:
    struct Parts;
    bool OpenWindow(bool offscreen);
    // The two halves of OpenWindow: the window with its GL renderer, which touch nothing of the
    // world, and the parts that draw and play in it.
    bool CreateWindow(bool offscreen);
    void AttachWindow(bool offscreen);
    bool LoadContent();
    void OpenAudio();
    bool StartFirstScene();
    bool StartAutoplay();
    void StartVideoService();
    const engine::BuildEntry* StartEntry() const;
    // Keeps the window's size and full-screen state for the next run.
    void RememberWindow() const;
    void Pace(std::chrono::steady_clock::time_point frameStart);

    Options options_;
    std::unique_ptr<Parts> parts_;
    std::chrono::steady_clock::time_point created_ = std::chrono::steady_clock::now();
    Figures figures_;
    StoreWrapper wrapStore_;
    std::optional<long> frames_;
    long frame_ = 0;
    bool fixedClock_ = false;
    bool solvedShotTaken_ = false;
    bool screenshotAsked_ = false;
    bool failed_ = false;
    std::chrono::steady_clock::time_point last_;
    std::filesystem::path settingsFile_; // set when a real window opens whose size is remembered
    std::chrono::steady_clock::time_point frameStart_; // when the last frame began
    bool resting_ = false;                             // the window was hidden or unfocused at the last frame
};

} // namespace app
