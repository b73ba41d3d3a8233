/*
 * Checks how the menu's statistics are gathered from the key-value store and written as text. The
 * first test pins the formats of times and averages on fixed values; the second fills a store with
 * per-level records, has Compute add them up, and puts some of the totals through the same
 * formatters. The store and a scene count are the whole input, so no menu is built.
 */
#include <gtest/gtest.h>

#include "game/menu/Statistics.h"
#include "game/world/StoreKeys.h"

namespace {

namespace key = game::key;

TEST(Statistics, TimesAndAveragesAreWrittenInTheirFormats) {
    // Seconds are cut, not rounded: 59.9 gives 59s. A zero hour is left out, but zero minutes and
    // seconds stay, as in 1h 0m 0s.
    const struct {
        float value;
        const char* statistics;
        const char* tile;
    } times[] = {
        {3725.0f, "1h 2m 5s", "1h2m5s"},
        {3600.0f, "1h 0m 0s", "1h0m0s"},
        {75.0f, "1m 15s", "1m15s"},
        {59.9f, "0m 59s", "0m59s"},
    };
    for (const auto& t : times) {
        EXPECT_EQ(game::StatisticsTime(t.value), t.statistics) << t.value;
        EXPECT_EQ(game::TileTime(t.value), t.tile) << t.value;
    }
    // English writes a decimal point, the six other languages a decimal comma.
    const struct {
        float value;
        const char* english;
        const char* others;
    } averages[] = {
        {0.125f, "0.12", "0,12"}, {1.0f / 3.0f, "0.33", "0,33"}, {2.5f, "2.5", "2,5"},
        {2.0f, "2", "2"},         {1.4f, "1.4", "1,4"},          {0.375f, "0.38", "0,38"},
    };
    // Two decimals at most, without trailing zeros. 0.125 and 0.375 are exact in binary, so they
    // are true ties and go to the even digit: 0.12 and 0.38.
    for (const auto& a : averages)
        for (game::Language language : game::Languages)
            EXPECT_EQ(game::StatisticsAverage(a.value, language),
                      language == game::Language::English ? a.english : a.others)
                << a.value << " in language " << int(language);
}

TEST(Statistics, CountOnlyTheUnbrokenRunOfCompletedLevelsFromTheFirst) {
    engine::KeyValueStore store;
    const struct {
        int level;
        bool completed;
        float time;
        int attempts, hints;
        int star; // of our own, counted over every level
    } levels[] = {
        {1, true, 100.9f, 1, 0, 1}, {2, true, 200.5f, 3, 1, 0}, {3, true, 59.99f, 2, 0, 1},
        {4, false, 30.0f, 5, 2, 0}, {5, true, 500.0f, 9, 9, 1},
    };
    for (const auto& l : levels) {
        if (l.completed) store.SetString(key::PerLevel(key::LevelCompleted, l.level), "yes");
        store.SetFloat(key::PerLevel(key::LevelTime, l.level), l.time);
        store.SetInt(key::PerLevel(key::LevelAttempts, l.level), l.attempts);
        store.SetInt(key::PerLevel(key::LevelHints, l.level), l.hints);
        store.SetInt(key::PerLevel(key::LevelStar, l.level), l.star);
    }
    const game::Statistics counted = game::Statistics::Compute(store, 6);
    EXPECT_EQ(counted.levels, 3);
    // Each time loses its fraction before the sum: 100 + 200 + 59 = 359, while the raw times add
    // up to 361.39. The average, 119.67, is again cut to 1m 59s.
    EXPECT_EQ(counted.time, 359);
    EXPECT_EQ(game::StatisticsTime(static_cast<float>(counted.time)), "5m 59s");
    EXPECT_EQ(game::StatisticsTime(counted.averageTime), "1m 59s");
    EXPECT_EQ(counted.attempts, 6);
    EXPECT_EQ(counted.hints, 1);
    EXPECT_EQ(game::StatisticsAverage(counted.averageHints, game::Language::English), "0.33");
    EXPECT_EQ(game::StatisticsAverage(counted.averageAttempts, game::Language::English), "2");
    EXPECT_EQ(counted.stars, 3) << "the stars of every level, past the run too";
    // Six scenes give five levels, so one scene is not a level; with three scenes, levels 1 and 2
    // remain.
    EXPECT_EQ(counted.levelCount, 5);

    EXPECT_EQ(game::Statistics::Compute(store, 3).levels, 2) << "bounded by the scenes of the build";
    // A completed level 2 counts for nothing while level 1 is open.
    engine::KeyValueStore none;
    none.SetString(key::PerLevel(key::LevelCompleted, 2), "yes");
    EXPECT_EQ(game::Statistics::Compute(none, 6).levels, 0);
}

} // namespace
