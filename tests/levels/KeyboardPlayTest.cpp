// Keyboard play end to end: the first level's recorded solution played with the arrow keys and
// Space alone, and the level finished through the on-screen controls with Tab and Enter.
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
    app::Options options;
    options.headless = true;
    options.scene = "1";
    options.frames = 60 * 30;
    options.dataDir = data.Path().string();
    app::Application run(options);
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

} // namespace
