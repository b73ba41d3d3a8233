// Keyboard play end to end: the first level's recorded solution played with the arrow keys and
// Space alone, and the level finished through the on-screen controls with Tab and Enter; and the
// main menu walked with the arrows, Space and Esc.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Application.h"
#include "app/Identity.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keys.h"
#include "engine/render/Camera.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/interaction/KeyboardPlay.h"
#include "game/level/LevelScene.h"
#include "game/rules/LevelFile.h"
#include "game/world/StoreKeys.h"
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

// A player at the keyboard: walks the cursor to each step's cells with the arrow keys, presses
// Space on them, waits for the board to settle, then Tabs to the finish and next-level controls.
class KeyboardPlayer : public engine::KeySource {
public:
    KeyboardPlayer(app::Application& run, game::LevelDescription level)
        : run_(run), level_(std::move(level)) {}

    engine::KeyPresses PollKeys() override {
        engine::KeyPresses keys;
        engine::World& world = run_.GetWorld();
        if (wait_ > 0) {
            --wait_;
            return keys;
        }
        wait_ = 2;
        switch (phase_) {
        case Phase::WaitReady:
            if (world.Store().GetString(game::key::Ready) == game::stored::Yes) phase_ = Phase::Steps;
            break;
        case Phase::Steps:
            if (step_ == level_.solution.size()) {
                phase_ = Phase::Finish;
                wait_ = 180;
                break;
            }
            if (const game::SolutionStep& step = level_.solution[step_]; Walk(keys, step.from, !onSecond_)) {
                keys.Press(Key::Space);
                if (step.kind == game::SolutionStep::Kind::Drag && !onSecond_) {
                    onSecond_ = true;
                    wait_ = 10;
                } else {
                    onSecond_ = false;
                    ++step_;
                    wait_ = 180; // a colour swap takes about 2.4 s
                }
            }
            break;
        case Phase::Finish:
            if (Press(keys, "SetEndLevel")) phase_ = Phase::Next, wait_ = 30;
            break;
        case Phase::Next:
            if (Press(keys, "NextLevel")) phase_ = Phase::Done;
            break;
        case Phase::Done:
            break;
        }
        return keys;
    }

    bool ended() const { return phase_ == Phase::Done; }
    int arrowPresses() const { return arrows_; }

private:
    enum class Phase { WaitReady, Steps, Finish, Next, Done };

    // One arrow towards the cell (the step's first cell, or its second on the way back); true once there.
    bool Walk(engine::KeyPresses& keys, game::CellPosition from, bool first) {
        engine::World& world = run_.GetWorld();
        const game::SolutionStep& step = level_.solution[step_];
        const glm::vec3 goal = game::CellCentre(level_, first ? from : step.to);
        engine::SceneObject* cursor = world.Find("Cursor");
        ++arrows_;
        if (!cursor || !cursor->ActiveSelf()) {
            keys.Press(Key::Up); // the first arrow shows the cursor
            return false;
        }
        const glm::vec3 at = cursor->Position();
        if (std::abs(at.x - goal.x) < 0.3f && std::abs(at.z - goal.z) < 0.3f) {
            --arrows_;
            return true;
        }
        const engine::Camera* camera = engine::Camera::Main(world);
        const auto* screen = world.GetService<engine::Screen>();
        const glm::vec2 delta = glm::vec2(camera->WorldToScreenPoint(goal, *screen)) -
                                glm::vec2(camera->WorldToScreenPoint({at.x, 0.0f, at.z}, *screen));
        if (std::abs(delta.x) > std::abs(delta.y))
            keys.Press(delta.x > 0 ? Key::Right : Key::Left);
        else
            keys.Press(delta.y > 0 ? Key::Up : Key::Down);
        return false;
    }

    // Tab until the control bound to `operation` has the focus, then Enter.
    bool Press(engine::KeyPresses& keys, std::string_view operation) {
        const auto* ui = run_.GetWorld().GetService<engine::UiSystem>();
        const auto* focused = ui ? dynamic_cast<const engine::Button*>(ui->Focused()) : nullptr;
        if (focused && focused->onClick.operation == operation) {
            keys.Press(Key::Enter);
            return true;
        }
        keys.Press(Key::Tab);
        return false;
    }

    app::Application& run_;
    game::LevelDescription level_;
    Phase phase_ = Phase::WaitReady;
    std::size_t step_ = 0;
    bool onSecond_ = false;
    int wait_ = 0;
    int arrows_ = 0;
};

TEST(KeyboardPlay, TheFirstLevelIsSolvedAndFinishedFromTheKeyboardAlone) {
    std::ifstream in(kFirstLevel);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    std::optional<game::LevelDescription> level = game::ParseLevel(text.str(), kFirstLevel.string(), errors);
    ASSERT_TRUE(level) << (errors.empty() ? "" : errors.front());
    ASSERT_FALSE(level->solution.empty());

    TempFolder data;
    app::Application run(Headless(data, "1", 60 * 30));
    KeyboardPlayer player(run, *level);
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
