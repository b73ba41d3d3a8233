#pragma once
// A level's stored time as the end panel shows it: whole hours, minutes and seconds, each cut
// down rather than rounded, the hours left out below one hour ("0m 59s", "1h 2m 5s").
#include <string>

namespace game {

struct ResultTime {
    int hours = 0;
    float minutes = 0.0f; // whole minutes
    float seconds = 0.0f; // whole seconds

    static ResultTime From(float totalSeconds);
    std::string Text() const;
};

} // namespace game
