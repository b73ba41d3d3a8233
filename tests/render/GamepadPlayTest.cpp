// Gamepad play end to end: the first level solved and finished with a virtual controller, its
// button presses going through SDL's controller events and the window's event path as a real
// pad's do.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "app/Application.h"
#include "app/Identity.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "game/world/StoreKeys.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/KeyboardPlayer.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Key;

// The pad's button that stands for each key the keyboard player presses.
struct PadButton {
    Key key;
    SDL_GameControllerButton button;
};
constexpr PadButton kPadButtons[] = {
    {Key::Up, SDL_CONTROLLER_BUTTON_DPAD_UP},     {Key::Down, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {Key::Left, SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {Key::Right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {Key::Space, SDL_CONTROLLER_BUTTON_A},        {Key::Enter, SDL_CONTROLLER_BUTTON_A},
    {Key::Tab, SDL_CONTROLLER_BUTTON_Y},
};

TEST(WholeGameGamepadPlay, TheFirstLevelIsSolvedAndFinishedWithAPad) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    render_test::KeepGlDriverLoaded();
    std::string error;
    std::optional<game::LevelDescription> level =
        support::ReadLevelFile(fs::path(PRISM_SOURCE_DIR) / "content/levels/01-first-light.level", error);
    ASSERT_TRUE(level) << error;

    TempFolder data;
    app::Options options;
    options.scene = "1";
    options.frames = 60 * 40;
    options.uncapped = true;
    options.width = 640;
    options.height = 360;
    options.dataDir = data.Path().string();
    app::Application run(options);
    // The test's window is hidden and never has the focus, without which SDL drops a pad's events.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_TRUE(run.Start());

    // Plugged in once the game runs, as a player would; the game opens it on the event.
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();

    support::KeyboardPlayer player(run.GetWorld(), *level);
    std::vector<SDL_GameControllerButton> held;
    int presses = 0;
    bool running = true;
    while (running && !player.ended()) {
        // A press is let go on the next frame, as a thumb does.
        for (SDL_GameControllerButton button : held)
            SDL_JoystickSetVirtualButton(joystick, button, 0);
        held.clear();
        const engine::KeyPresses keys = player.PollKeys();
        for (const PadButton& mapping : kPadButtons)
            if (keys.Pressed(mapping.key)) {
                SDL_JoystickSetVirtualButton(joystick, mapping.button, 1);
                held.push_back(mapping.button);
                ++presses;
            }
        running = run.Frame();
    }
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    EXPECT_EQ(run.Finish(), 0);
    EXPECT_TRUE(player.ended());
    EXPECT_GT(presses, 3);
    engine::KeyValueStore store(
        std::make_unique<engine::SqliteStore>(engine::StoreFile(data.Path()), app::kStoreMark));
    EXPECT_EQ(store.GetString(game::key::PerLevel(game::key::LevelCompleted, 1)), game::stored::Yes);
}

} // namespace
