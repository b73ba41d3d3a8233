/*
 * Turns a day and a version into a generator request: the day's text feeds the seed, the par and
 * the title, so equal inputs give equal requests.
 */
#include "game/rules/DailyLevel.h"

#include <cstdio>

namespace game {
namespace {

// FNV-1a: fixed by its definition, unlike std::hash, so every build gives one seed.
std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return hash;
}

} // namespace

std::chrono::year_month_day UtcDay(std::chrono::system_clock::time_point moment) {
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(moment)};
}

std::string DayText(std::chrono::year_month_day day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

GeneratorRequest DailyRequest(std::chrono::year_month_day day, std::string_view version) {
    const std::string name = DayText(day);
    GeneratorRequest request;
    request.seed = Fnv1a(name + " " + std::string(version));
    const auto count = std::chrono::sys_days{day}.time_since_epoch().count();
    // C++ remainders keep the sign of the dividend, and days before 1970 count below zero, so 3 is
    // added before the second remainder. Day 0 gives par 4; day -1 gives -1, then 2, so par 6.
    request.par = 4 + static_cast<int>(((count % 3) + 3) % 3);
    request.title = "Daily " + name;
    return request;
}

} // namespace game
