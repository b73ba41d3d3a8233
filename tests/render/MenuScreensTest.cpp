// Pictures of every screen around the levels, in English and Russian, landscape and portrait,
// written on demand into the folder PRISM_MENU_SCREENSHOTS names (skipped without it): the
// start-up, consent, main menu, level selection, options, free hint and exit screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Identity.h"
#include "engine/core/World.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "game/world/StoreKeys.h"
#include "tests/support/LanguageOverride.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Walker.h"

namespace {

namespace fs = std::filesystem;
namespace key = game::key;

// A player three levels in: the tiles show all three states and the statistics are filled.
void StoreProgress(const fs::path& data) {
    engine::KeyValueStore store(
        std::make_unique<engine::SqliteStore>(engine::StoreFile(data), app::kStoreMark));
    store.SetInt(key::ConsentAnswered, 1);
    store.SetInt(key::HighestLevel, 4);
    store.SetString(key::MusicSwitch, "yes");
    store.SetFloat(key::MusicVolume, 1.0f);
    store.SetInt(key::HintBalance, 4);
    const float times[] = {42.5f, 95.0f, 3725.0f};
    for (int level = 1; level <= 3; ++level) {
        store.SetString(key::PerLevel(key::LevelCompleted, level), "yes");
        store.SetFloat(key::PerLevel(key::LevelTime, level), times[level - 1]);
        store.SetInt(key::PerLevel(key::LevelAttempts, level), level);
        store.SetInt(key::PerLevel(key::LevelHints, level), level - 1);
    }
    store.SetInt(key::PerLevel(key::LevelAttempts, 4), 2);
    store.SetFloat(key::PerLevel(key::LevelTime, 4), 61.0f);
    store.Save();
}

struct Screen {
    const char* name;
    const char* scene; // empty: the start-up route on a fresh store
    const char* press; // nullptr: nothing
    long frames;
};

TEST(MenuScreens, WrittenOnDemand) {
    const char* folder = std::getenv("PRISM_MENU_SCREENSHOTS");
    if (!folder) GTEST_SKIP() << "set PRISM_MENU_SCREENSHOTS to a folder to write the pictures";
    const Screen screens[] = {
        {"startup", "Startup", nullptr, 1},      {"consent", "", nullptr, 30},
        {"main", "Main", nullptr, 30},           {"levels", "Main", "SelectLevel", 150},
        {"options", "Main", "OpenOptions", 150}, {"freehint", "Main", "OpenFreeHint", 150},
        {"exit", "Main", "Exit", 150},
    };
    for (const char* language : {"en", "ru"}) {
        support::LanguageOverride locale(language);
        for (const auto& [width, height] : {std::pair{1280, 720}, {720, 1280}}) {
            for (const Screen& screen : screens) {
                TempFolder data;
                if (*screen.scene) StoreProgress(data.Path());
                app::Options options;
                options.headless = true;
                options.scene = screen.scene;
                options.frames = screen.frames;
                options.width = width;
                options.height = height;
                options.dataDir = data.Path().string();
                options.screenshot =
                    (fs::path(folder) / (std::string(screen.name) + "-" + language + "-" +
                                         std::to_string(width) + "x" + std::to_string(height) + ".png"))
                        .string();
                std::unique_ptr<support::Walker> walker;
                app::Application run(options);
                if (screen.press)
                    run.onStart = [&](engine::World& world, engine::InputSystem& input) {
                        // A moment first, for the rewarded video to load.
                        walker = std::make_unique<support::Walker>(
                            world, input,
                            std::vector<support::Step>{
                                [](support::Walker& w) { return w.world.Time() > 1.0; },
                                support::PressWhenShown("Main", screen.press)});
                    };
                EXPECT_EQ(run.Run(), 0) << options.screenshot;
                if (walker) {
                    EXPECT_TRUE(walker->Finished()) << options.screenshot;
                }
                walker.reset();
            }
        }
    }
}

} // namespace
