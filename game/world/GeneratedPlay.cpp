/*
 * Loads a generated level as a scene, keeps it for restarts and picks the store keys for its
 * results. StartDaily and Restart both end in Start, which replaces current_ before it requests
 * the scene. ResultKey reads that level through the world's GeneratedPlay service and, when there
 * is none, gives the numbered level's key.
 */
#include "game/world/GeneratedPlay.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/scene/SceneLibrary.h"
#include "game/world/StoreKeys.h"

namespace game {

namespace {

inline constexpr std::string_view kSceneName = "Daily";

// "20270104": the day in a key.
std::string DayKey(std::chrono::year_month_day day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

} // namespace

bool GeneratedPlay::StartDaily(engine::World& world, std::chrono::system_clock::time_point now) {
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(now)};
    std::optional<Level> level = makeDaily ? makeDaily(day) : std::nullopt;
    // A failed start leaves current_ and the running scene as they were.
    if (!level) {
        engine::Log::Write("no Daily level for " + DayKey(day));
        return false;
    }
    Start(world, std::move(*level));
    return true;
}

bool GeneratedPlay::Restart(engine::World& world) {
    if (!current_) return false;
    Level again = *current_;
    Start(world, std::move(again));
    return true;
}

void GeneratedPlay::Start(engine::World& world, Level level) {
    const auto* scenes = world.GetService<engine::SceneLibrary>();
    // Numbered after the last listed level, as a level played from its file is.
    const int index = scenes ? scenes->NumberedSceneCount() : 0;
    current_ = std::move(level);
    // The build function is read from current_, as `level` has been moved from by now.
    world.RequestScene({std::string(kSceneName), index, current_->build}, true);
}

std::string ResultKey(const engine::World& world, std::string_view perLevelPrefix) {
    const auto* play = world.GetService<GeneratedPlay>();
    const GeneratedPlay::Level* level = play ? play->Current() : nullptr;
    if (!level) return key::PerLevel(perLevelPrefix, world.SceneBuildIndex());
    const std::string_view name = perLevelPrefix == key::LevelCompleted ? "solved_" : perLevelPrefix;
    return "daily_" + std::string(name) + DayKey(level->day);
}

void CountDailyStreak(engine::KeyValueStore& store, std::chrono::year_month_day day) {
    const std::string last = store.GetString(key::DailyLastDay);
    // Solving the same day again changes neither the streak nor the days solved.
    if (last == DayKey(day)) return;
    // Going through sys_days crosses month and year ends: the day before 20270301 is 20270228.
    const std::chrono::year_month_day before{std::chrono::sys_days{day} - std::chrono::days{1}};
    // Only a solve on the very next day extends the streak; after a gap it starts again at 1.
    store.SetInt(key::DailyStreak, last == DayKey(before) ? store.GetInt(key::DailyStreak) + 1 : 1);
    store.SetString(key::DailyLastDay, DayKey(day));
    store.SetInt(key::DailyDays, store.GetInt(key::DailyDays) + 1);
}

} // namespace game
