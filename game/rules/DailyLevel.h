#pragma once
// The Daily puzzle: one generated level per calendar day in UTC, the same in every copy of one
// version of the game. The day and the version pick the seed and the par; nothing of the device
// (its clock's zone, its standard library) goes in.
#include <chrono>
#include <string>
#include <string_view>

#include "game/rules/LevelGenerator.h"

namespace game {

// The calendar day in UTC of a moment.
std::chrono::year_month_day UtcDay(std::chrono::system_clock::time_point moment);
// "2027-01-04".
std::string DayText(std::chrono::year_month_day day);
// The request whose level is that day's puzzle in that version: par 4 to 6, turn about by day.
GeneratorRequest DailyRequest(std::chrono::year_month_day day, std::string_view version);

} // namespace game
