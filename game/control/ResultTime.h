#pragma once
// A level's stored time as the end panel shows it: whole hours, minutes and seconds, each cut
// down rather than rounded, the hours left out below one hour ("0m 59s", "1h 2m 5s").
#include <string>

namespace game {

struct ResultTime {
    int hour = 0;
    float min = 0.0f;
    float sec = 0.0f;

    static ResultTime From(float seconds);
    std::string Text() const;
};

} // namespace game
