#pragma once
// The generated level being played (the Daily), kept across scene loads: the level scene asks it
// where its results go, and a restart loads the same level again. Its results go to keys of our
// own, so a generated level leaves the numbered levels' keys and the highest level untouched.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace game {

class GeneratedPlay {
public:
    struct Level {
        std::chrono::year_month_day day;           // the Daily's UTC day
        std::string text;                          // the level file
        std::function<void(engine::World&)> build; // its scene, prepared from the text
    };
    // Makes a day's level; none when the generator found no board. Set by the run, which knows
    // the version and the content.
    std::function<std::optional<Level>(std::chrono::year_month_day)> makeDaily;

    // Makes the level of the UTC day of `now` and loads it after this frame.
    bool StartDaily(engine::World& world, std::chrono::system_clock::time_point now);
    bool Restart(engine::World& world);
    // A numbered scene is loading: what follows is no generated level.
    void Stop() { current_.reset(); }
    const Level* Current() const { return current_ ? &*current_ : nullptr; }

private:
    void Start(engine::World& world, Level level);

    std::optional<Level> current_;
};

// The key a level's result goes to: the per-level key of a numbered level, or the generated
// level's own ("daily_solved_20270104" for the completed flag, "daily_time_20270104", ...).
std::string ResultKey(const engine::World& world, std::string_view perLevelPrefix);

// Counts a solve of the day's level into the days solved (the store's Save is the caller's).
void CountDailyStreak(engine::KeyValueStore& store, std::chrono::year_month_day day);

// Keys of our own: days solved in a row, the UTC day of the last one solved ("YYYYMMDD"), and the
// days whose Daily was solved.
namespace key {
inline constexpr std::string_view DailyStreak = "daily_streak";
inline constexpr std::string_view DailyLastDay = "daily_last_day";
inline constexpr std::string_view DailyDays = "daily_days";
} // namespace key

} // namespace game
