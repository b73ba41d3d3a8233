#pragma once
// One run of the game: the world, its services and backends, and the frame loop.
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/CommandLine.h"

namespace engine {
struct BuildEntry;
class InputSystem;
class GlWindow;
class SceneRenderer;
class World;
} // namespace engine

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

    // What a run measured of itself: from construction to the first frame drawn and shown, and
    // the wall time of every frame after it.
    struct Figures {
        double startupMs = 0.0;
        std::vector<double> frameMs;
    };
    const Figures& Measured() const { return figures_; }

    // What the run left behind, for tests that look at the last frame: the world as it ended and,
    // when a window was open, the renderer and its window (whose last frame can still be read).
    engine::World& GetWorld();
    engine::GlWindow* Window();

private:
    struct Parts;
    bool OpenWindow(bool offscreen);
    void OpenAudio();
    bool StartFirstScene();
    bool StartAutoplay();
    void StartVideoService();
    const engine::BuildEntry* StartEntry() const;

    Options options_;
    std::unique_ptr<Parts> parts_;
    std::chrono::steady_clock::time_point created_ = std::chrono::steady_clock::now();
    Figures figures_;
};

} // namespace app
