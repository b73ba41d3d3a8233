// Keyboard play end to end: the first level's recorded solution played with the arrow keys and
// Space alone, and the level finished through the on-screen controls with Tab and Enter.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Application.h"
#include "app/Identity.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "game/interaction/KeyboardPlay.h"
#include "game/rules/LevelFile.h"
#include "game/world/StoreKeys.h"
#include "tests/support/KeyboardPlayer.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFirstLevel = fs::path(PRISM_SOURCE_DIR) / "content/levels/01-first-light.level";

TEST(KeyboardPlay, TheFirstLevelIsSolvedAndFinishedFromTheKeyboardAlone) {
    std::string error;
    std::optional<game::LevelDescription> level = support::ReadLevelFile(kFirstLevel, error);
    ASSERT_TRUE(level) << error;
    ASSERT_FALSE(level->solution.empty());

    TempFolder data;
    app::Options options;
    options.headless = true;
    options.scene = "1";
    options.frames = 60 * 30;
    options.dataDir = data.Path().string();
    app::Application run(options);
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

} // namespace
