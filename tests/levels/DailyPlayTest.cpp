// The Daily through the real pointer on the shipped menu: its entry opens today's generated level,
// the level is solved on its own controls, and the result lands in keys of our own only.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <variant>

#include "app/Application.h"
#include "app/Identity.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "game/level/Autoplay.h"
#include "game/rules/DailyLevel.h"
#include "game/rules/LevelFile.h"
#include "game/world/GeneratedPlay.h"
#include "tests/support/LanguageOverride.h"
#include "tests/support/StoreDump.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Walker.h"

namespace {

using support::PressWhenShown;
using support::Step;
using support::Walker;

TEST(DailyPlay, TheMenuEntryOpensTodaysLevelAndItsSolveKeepsOnlyKeysOfOurOwn) {
    // Fixes the language before the application starts, since the title is compared with its
    // English text below.
    support::LanguageOverride english("en");
    TempFolder data;
    std::unique_ptr<Walker> walker;
    std::string title;
    // Empty until the last step has run, so a walk that never came back to the menu can't pass for
    // a solved or an unsolved level.
    std::optional<bool> solved;
    std::string day;
    // The steps write into the locals above by reference. Those locals stand outside the
    // application's block, so the results can still be checked once it is gone.
    const std::vector<Step> steps = {
        PressWhenShown("GDPR", "Accept"),
        PressWhenShown("GDPR", "Close"),
        PressWhenShown("Main", "PlayDaily"),
        [&](Walker& w) {
            const auto* play = w.world.GetService<game::GeneratedPlay>();
            // Holds the step back until the Daily scene is in, no further scene change is pending
            // and a generated level is there to read.
            if (!w.InScene("Daily") || w.world.SceneRequested() || !play || !play->Current()) return false;
            std::vector<std::string> errors;
            std::optional<game::LevelDescription> level =
                game::ParseLevel(play->Current()->text, "Daily", errors);
            if (!level) return false;
            title = w.TextOf("levelName");
            // The day comes from the level being played, not from the clock, so a run that crosses
            // midnight still looks for the right keys.
            day = game::DayText(play->Current()->day);
            w.autoplay = std::make_unique<game::Autoplay>(w.world, w.input, *level, w.world.SceneBuildIndex(),
                                                          "YesMainMenu");
            return true;
        },
        [&](Walker& w) {
            if (!w.InScene("Main")) return false;
            solved = w.levelSolved;
            return true;
        },
    };
    {
        app::Options options;
        options.headless = true;
        // 10800 frames, three minutes at sixty a second, bound the whole walk.
        options.frames = 60 * 180;
        options.dataDir = data.Path().string();
        app::Application application(options);
        application.onStart = [&](engine::World& world, engine::InputSystem& input) {
            walker = std::make_unique<Walker>(world, input, steps);
        };
        EXPECT_EQ(application.Run(), 0);
        ASSERT_TRUE(walker && walker->Finished()) << (walker ? walker->failed : "no walk");
        // The walker was made with the application's world and input, so it goes first, before the
        // closing brace ends the application.
        walker.reset();
    }
    EXPECT_EQ(solved, std::optional<bool>(true));
    EXPECT_EQ(title, "Daily puzzle");
    std::erase(day, '-'); // "20270104"

    const std::map<std::string, std::string> keys = support::StoreDump(data.Path());
    EXPECT_EQ(keys.count("daily_solved_" + day), 1u);
    EXPECT_EQ(keys.count("daily_best_moves_" + day), 1u);
    // The count is asked first because at() throws on a missing key; an absent one reads as empty
    // and fails the comparison instead.
    EXPECT_EQ(keys.count("daily_last_day") ? keys.at("daily_last_day") : "", day);
    // The data folder starts out new, so this solve is the first and both the streak and the day
    // count stand at 1.
    EXPECT_EQ(keys.count("daily_streak") ? keys.at("daily_streak") : "", "1");
    EXPECT_EQ(keys.count("daily_days") ? keys.at("daily_days") : "", "1");
    // Nothing of a numbered level's: no per-level key, no highest level.
    for (const auto& [key, value] : keys)
        for (const char* prefix : {"level_", "count_", "time_", "hints_", "best_moves_", "star_"})
            EXPECT_NE(key.rfind(prefix, 0), 0u) << key << " = " << value;
    EXPECT_EQ(keys.count("Level"), 0u);
}

} // namespace
