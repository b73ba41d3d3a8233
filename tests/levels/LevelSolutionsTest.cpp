/*
 * Plays the shipped levels in headless runs of the whole application and judges each run from
 * outside, by its exit code and by what it left in its data folder. The main test gives every
 * level a fresh folder, lets autoplay perform the recorded solution, and then reads the store and
 * the last analytics event. The other test cuts the solution out of the first level and expects
 * the run to report failure through exit code 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/Identity.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "game/world/StoreKeys.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(PRISM_SOURCE_DIR) / "content";

using support::ShippedLevel;
using support::ShippedLevels;

// Callers fill either scene (a build index as text) or level (a file path) and leave the other
// empty. The application is a temporary, so it is destroyed before the caller opens the store in
// the same folder.
int Autoplay(const std::string& scene, const std::string& level, const fs::path& data) {
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.scene = scene;
    options.level = level;
    options.frames = 60 * 120; // two minutes of game time at most
    options.dataDir = data.string();
    return app::Application(options).Run();
}

TEST(LevelSolutions, EveryShippedLevelIsSolvedByItsRecordedSolution) {
    std::vector<ShippedLevel> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    for (const ShippedLevel& level : levels) {
        // A new folder per level keeps earlier runs out of the counts, so exactly one attempt can
        // be expected below.
        TempFolder data;
        EXPECT_EQ(Autoplay(std::to_string(level.buildIndex), "", data.Path()), 0) << level.file;
        engine::KeyValueStore store(
            std::make_unique<engine::SqliteStore>(engine::StoreFile(data.Path()), app::kStoreMark));
        const int n = level.buildIndex;
        EXPECT_EQ(store.GetString(game::key::PerLevel(game::key::LevelCompleted, n)), game::stored::Yes)
            << level.file;
        EXPECT_EQ(store.GetInt(game::key::PerLevel(game::key::LevelAttempts, n)), 1) << level.file;
        EXPECT_GT(store.GetFloat(game::key::PerLevel(game::key::LevelTime, n)), 0.0f) << level.file;
        std::ifstream analytics(data.Path() / "analytics.jsonl");
        // Only the final line is kept. If the file is missing or empty, last stays empty and the
        // assertion below stops the test before parsing.
        std::string line, last;
        while (std::getline(analytics, line))
            last = line;
        // Levels count from build index 1: with 24 levels, 1 to 23 are checked for the event and
        // 24 is not.
        if (level.buildIndex < static_cast<int>(levels.size())) { // the last level ends the game instead
            ASSERT_FALSE(last.empty()) << level.file;
            nlohmann::json event = nlohmann::json::parse(last);
            EXPECT_EQ(event["event"], "Level_complete");
            EXPECT_EQ(event["params"]["number_level"], std::to_string(n));
        }
    }
}

TEST(LevelSolutions, AWrongSolutionFails) {
    const ShippedLevel first = ShippedLevels().front();
    std::ifstream in(kContent / first.file);
    std::stringstream text;
    text << in.rdbuf();
    std::string level = text.str();
    // Cut the solution short: the board is then left unsolved.
    level = level.substr(0, level.find("solution:")) + "solution:\n";
    TempFolder data;
    fs::path file = data.Path() / "broken.level";
    std::ofstream(file) << level;
    EXPECT_EQ(Autoplay("", file.string(), data.Path()), 1);
}

} // namespace
