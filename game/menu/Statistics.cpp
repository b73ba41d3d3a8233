/*
 * Totals the per-level counters in the store and writes times and averages as text. Compute goes
 * over the levels twice: first all of them for the stars and the count, then the completed run,
 * whose sums give the averages. The two time writers share one split and one join, and differ only
 * in their unit texts.
 */
#include "game/menu/Statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/menu/FixedTexts.h"
#include "game/world/StoreKeys.h"

namespace game {

namespace {

struct Split {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

// In single precision, as the counters are kept.
Split SplitTime(float t) {
    Split split;
    // Each cast drops the fraction: 3725.9 gives 1 hour, then 125.9 / 60 gives 2 minutes, and 5
    // seconds are left.
    split.hours = static_cast<int>(t / 3600.0f);
    split.minutes = static_cast<int>((t - static_cast<float>(split.hours) * 3600.0f) / 60.0f);
    split.seconds = static_cast<int>(t - static_cast<float>(split.hours) * 3600.0f -
                                     static_cast<float>(split.minutes) * 60.0f);
    return split;
}

std::string Join(const Split& split, FixedText h, FixedText m, FixedText s) {
    // The units read the same in every language.
    const Language any = Language::English;
    // No separator is added here, so a space between the parts has to come from the unit texts.
    std::string text;
    if (split.hours >= 1) text += std::to_string(split.hours) + std::string(FixedTextFor(h, any));
    text += std::to_string(split.minutes) + std::string(FixedTextFor(m, any));
    text += std::to_string(split.seconds) + std::string(FixedTextFor(s, any));
    return text;
}

} // namespace

Statistics Statistics::Compute(const engine::KeyValueStore& store, int numberedScenes) {
    Statistics result;
    for (int level = 1; level < numberedScenes; ++level) {
        ++result.levelCount;
        if (store.GetInt(key::PerLevel(key::LevelStar, level)) == 1) ++result.stars;
    }
    for (int level = 1; level < numberedScenes; ++level) {
        // The first level not completed ends the run: with 1, 2 and 4 completed, level 4 adds
        // nothing.
        if (store.GetString(key::PerLevel(key::LevelCompleted, level)) != stored::Yes) break;
        result.time += static_cast<std::int32_t>(store.GetFloat(key::PerLevel(key::LevelTime, level)));
        result.attempts += store.GetInt(key::PerLevel(key::LevelAttempts, level));
        result.hints += store.GetInt(key::PerLevel(key::LevelHints, level));
        ++result.levels;
    }
    // Avoids dividing by zero; the stars and the level count are already filled in.
    if (result.levels == 0) return result;
    result.averageAttempts = static_cast<float>(result.attempts) / static_cast<float>(result.levels);
    result.averageHints = static_cast<float>(result.hints) / static_cast<float>(result.levels);
    // An integer division, so 125 seconds over 2 levels average 62.
    result.averageTime = static_cast<float>(result.time / result.levels);
    return result;
}

std::string StatisticsTime(float seconds) {
    return Join(SplitTime(seconds), FixedText::TimeHours, FixedText::TimeMinutes, FixedText::TimeSeconds);
}

std::string StatisticsAverage(float value, Language language) {
    // nearbyint rounds halfway to even in the default rounding mode.
    const float rounded = static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
    // A point, as the game never changes the C library's locale; the comma is put in by hand.
    char text[32];
    // Seven significant digits hide the error of the float, and %g drops trailing zeros: 2.5 stays
    // 2.5, not 2.50.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(rounded));
    std::string written = text;
    if (language != Language::English) std::replace(written.begin(), written.end(), '.', ',');
    return written;
}

std::string TileTime(float seconds) {
    return Join(SplitTime(seconds), FixedText::TileHours, FixedText::TileMinutes, FixedText::TileSeconds);
}

} // namespace game
