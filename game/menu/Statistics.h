#pragma once
// The main menu's totals and averages over the completed levels, and how they and the level
// tiles write times and averages. Only the unbroken run of completed levels from level 1 counts.
#include <cstdint>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "game/menu/Language.h"

namespace game {

struct Statistics {
    std::int32_t levels = 0; // the completed run from level 1
    std::int32_t time = 0;   // seconds, each level's time truncated
    std::int32_t attempts = 0;
    std::int32_t hints = 0;
    float averageTime = 0.0f; // whole seconds
    float averageAttempts = 0.0f;
    float averageHints = 0.0f;
    // Of our own: the stars earned over every level, not only the run, and the levels there are.
    std::int32_t stars = 0;
    std::int32_t levelCount = 0;

    // Over levels 1 .. numberedScenes - 1 (index 0 is the main scene).
    static Statistics Compute(const engine::KeyValueStore& store, int numberedScenes);
};

// "1h 2m 5s", or "2m 5s" under an hour.
std::string StatisticsTime(float seconds);
// An average rounded to two decimals (halfway to even) in its shortest form: 2, 2.5, 0.33 in
// English; the other six languages write a decimal comma: 2,5 and 0,33.
std::string StatisticsAverage(float value, Language language);
// A tile's time: "1h0m0s", or "0m59s" under an hour.
std::string TileTime(float seconds);

} // namespace game
