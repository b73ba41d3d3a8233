// Keyboard play end to end: the first level's recorded solution played with the arrow keys and
// Space alone, and the level finished through the on-screen controls with Tab and Enter; and the
// main menu walked with the arrows, Space and Esc.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Application.h"
#include "app/Identity.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keys.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/interaction/KeyboardPlay.h"
#include "game/rules/LevelFile.h"
#include "game/world/StoreKeys.h"
#include "tests/support/KeyboardPlayer.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Key;

const fs::path kFirstLevel = fs::path(PRISM_SOURCE_DIR) / "content/levels/01-first-light.level";

// A run without a window in `scene`, for `frames` frames, on the folder `data`.
app::Options Headless(const TempFolder& data, const char* scene, long frames) {
    app::Options options;
    options.headless = true;
    options.scene = scene;
    options.frames = frames;
    options.dataDir = data.Path().string();
    return options;
}

TEST(KeyboardPlay, TheFirstLevelIsSolvedAndFinishedFromTheKeyboardAlone) {
    std::string error;
    std::optional<game::LevelDescription> level = support::ReadLevelFile(kFirstLevel, error);
    ASSERT_TRUE(level) << error;
    ASSERT_FALSE(level->solution.empty());

    TempFolder data;
    app::Application run(Headless(data, "1", 60 * 30));
    support::KeyboardPlayer player(run.GetWorld(), *level);
    // The keys drive the game through the same keyboard path as a window's, with no pointer.
    std::unique_ptr<game::KeyboardPlay> keyboard;
    run.onStart = [&](engine::World& world, engine::InputSystem& input) {
        keyboard = std::make_unique<game::KeyboardPlay>(world, player, nullptr);
        input.SetSource(keyboard.get());
    };
    // The run ends at its frame count; the player is done once the next level is asked for.
    run.Run();
    EXPECT_TRUE(player.ended());
    EXPECT_GT(player.arrowPresses(), 0);
    engine::KeyValueStore store(
        std::make_unique<engine::SqliteStore>(engine::StoreFile(data.Path()), app::kStoreMark));
    EXPECT_EQ(store.GetString(game::key::PerLevel(game::key::LevelCompleted, 1)), game::stored::Yes);
}

// A player in the main menu with the keyboard alone: an arrow to the options button, Enter, an
// arrow to the music switch, Space, then Esc twice (Esc is the window's back request).
class MenuKeys : public engine::KeySource, public engine::PointerSource {
public:
    explicit MenuKeys(engine::World& world) : world_(world) {}

    engine::KeyPresses PollKeys() override {
        engine::KeyPresses keys;
        const auto* ui = world_.GetService<engine::UiSystem>();
        if (!ui || world_.SceneName() != "Main" || world_.Time() < next_) return keys;
        next_ = world_.Time() + 0.5; // for a panel to pop in or out
        const engine::Component* focused = ui->Focused();
        const auto* button = dynamic_cast<const engine::Button*>(focused);
        const auto* toggle = dynamic_cast<const engine::Toggle*>(focused);
        switch (phase_) {
        case Phase::ToOptions:
            PressOnceThere(keys, button && button->onClick.operation == "OpenOptions", Key::Enter, Key::Down,
                           Phase::ToMusic);
            break;
        case Phase::ToMusic:
            PressOnceThere(keys, toggle && toggle->onValueChanged.operation == "OptionMusic", Key::Space,
                           Key::Right, Phase::Back);
            break;
        case Phase::Back:
            if (++backs_ == 2) phase_ = Phase::Done;
            back_ = true;
            break;
        case Phase::Done:
            break;
        }
        if (keys.Any()) ++presses_;
        return keys;
    }
    void Poll(engine::Pointer& pointer) override {
        pointer.backThisFrame = back_;
        back_ = false;
    }

    int presses() const { return presses_; }

private:
    enum class Phase { ToOptions, ToMusic, Back, Done };

    // `press` once the focus is on the control wanted (`there`), else the arrow that walks on.
    void PressOnceThere(engine::KeyPresses& keys, bool there, Key press, Key arrow, Phase next) {
        keys.Press(there ? press : arrow);
        if (there) phase_ = next;
    }
    engine::World& world_;
    Phase phase_ = Phase::ToOptions;
    double next_ = 1.0;
    int presses_ = 0, backs_ = 0;
    bool back_ = false;
};

TEST(KeyboardPlay, TheMainMenuIsWalkedWithTheArrowsSwitchedWithSpaceAndLeftWithEsc) {
    TempFolder data;
    app::Application run(Headless(data, "Main", 60 * 20));
    MenuKeys player(run.GetWorld());
    std::unique_ptr<game::KeyboardPlay> keyboard;
    run.onStart = [&](engine::World& world, engine::InputSystem& input) {
        keyboard = std::make_unique<game::KeyboardPlay>(world, player, &player);
        input.SetSource(keyboard.get());
    };
    EXPECT_EQ(run.Run(), 0);
    engine::World& world = run.GetWorld();
    EXPECT_LT(player.presses(), 20) << "the focus never reached the music switch";
    EXPECT_EQ(world.Store().GetString(game::key::MusicSwitch), game::stored::No) << "Space switched it";
    const engine::SceneObject* optionsPanel = world.Find("Options");
    EXPECT_TRUE(optionsPanel == nullptr || !optionsPanel->ActiveSelf()) << "the first Esc closed the options";
    const engine::SceneObject* exit = world.Find("ExitGame");
    EXPECT_TRUE(exit && exit->ActiveSelf()) << "the second Esc asks whether to leave";
}

} // namespace
