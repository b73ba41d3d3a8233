// What a run of the game starts from: its random draws and the store it plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/Application.h"
#include "app/Identity.h"
#include "engine/core/World.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The draw the run's random source gives after its first frame in the main menu.
int FirstDraw(std::optional<unsigned long long> seed) {
    TempFolder data;
    app::Options options;
    options.headless = true;
    options.frames = 1;
    options.scene = "Main";
    options.seed = seed;
    options.dataDir = data.Path().string();
    app::Application run(options);
    EXPECT_EQ(run.Run(), 0);
    return run.GetWorld().GetRandom().Range(0, 1 << 30);
}

TEST(RunStart, EachRunDrawsAFreshSeedAndAGivenSeedRepeatsTheRun) {
    EXPECT_NE(FirstDraw(std::nullopt), FirstDraw(std::nullopt));
    EXPECT_EQ(FirstDraw(7), FirstDraw(7));
    EXPECT_NE(FirstDraw(7), FirstDraw(8));
}

// The scene a run starts in is on its very first frame, whether asked for by name or by number:
// a first frame that shows only the background makes the start-up a frame longer.
TEST(RunStart, TheFirstFrameShowsTheSceneTheRunStartsIn) {
    struct Case {
        const char* scene;
        int buildIndex;
    };
    for (const Case& c : {Case{"Main", 0}, Case{"1", 1}, Case{"12", 12}}) {
        SCOPED_TRACE(c.scene);
        TempFolder data;
        app::Options options;
        options.headless = true;
        options.frames = 1;
        options.scene = c.scene;
        options.dataDir = data.Path().string();
        app::Application run(options);
        EXPECT_EQ(run.Run(), 0);
        EXPECT_EQ(run.GetWorld().SceneBuildIndex(), c.buildIndex);
    }
}

TEST(RunStart, ALevelPlayedFromAFileLeavesThePlayersProgressAsItWas) {
    TempFolder data;
    engine::KeyValueStore store(
        std::make_unique<engine::SqliteStore>(engine::StoreFile(data.Path()), app::kStoreMark));
    store.SetInt("Level", 3);
    store.SetString("MusicStr", "no");
    ASSERT_TRUE(store.Save());
    const engine::KeyValueStore::EntryMap before = store.Entries();

    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.level = (fs::path(PRISM_SOURCE_DIR) / "content/levels/02-split.level").string();
    options.dataDir = data.Path().string();
    app::Application run(options);
    EXPECT_EQ(run.Run(), 0);
    // The run saw the player's settings and its own progress, in memory.
    EXPECT_EQ(run.GetWorld().Store().GetString("MusicStr"), "no");
    EXPECT_NE(run.GetWorld().Store().GetInt("Level"), 3);

    engine::KeyValueStore after(
        std::make_unique<engine::SqliteStore>(engine::StoreFile(data.Path()), app::kStoreMark));
    EXPECT_EQ(after.Entries(), before);
}

} // namespace
