#include "app/Application.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr long kHeadlessDefaultFrames = 180; // three seconds of game time
} // namespace

struct Application::Parts {
    engine::World world;
    engine::Screen screen;
    engine::InputSystem input{world};
    engine::UiSystem ui{world, input, screen};
};

Application::Application(Options options) : options_(std::move(options)), parts_(std::make_unique<Parts>()) {}

Application::~Application() = default;

int Application::Run() {
    engine::World& world = parts_->world;
    std::filesystem::path dataDir = engine::ResolveDataDirectory(options_.dataDir);
    world.UseStore(std::make_unique<engine::KeyValueStore>(engine::StoreFile(dataDir)));
    world.SetService<engine::Screen>(&parts_->screen);
    if (options_.seed) world.GetRandom().Seed(*options_.seed);

    long frames = options_.frames.value_or(kHeadlessDefaultFrames);
    if (!options_.headless && !options_.frames)
        std::fprintf(stderr, "prism-relay: no window yet; running %ld frames headless\n", frames);
    for (long frame = 0; frame < frames && !world.QuitRequested(); ++frame) world.Step(kHeadlessFrame);
    world.NotifyApplicationQuit();
    return 0;
}

} // namespace app
