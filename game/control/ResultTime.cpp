/*
 * Splits a number of seconds into whole hours, minutes and seconds, and joins them with their unit
 * words into one text.
 */
#include "game/control/ResultTime.h"

#include <cmath>

#include "game/menu/FixedTexts.h"

namespace game {

// Each unit is cut from what the larger ones leave: 7384.9 seconds give 2 hours, the remaining
// 184.9 give 3 minutes, and 4.9 become 4 seconds.
ResultTime ResultTime::From(float totalSeconds) {
    ResultTime result;
    result.hours = static_cast<int>(totalSeconds / 3600.0f);
    float hourSeconds = static_cast<float>(result.hours) * 3600.0f;
    result.minutes = std::trunc((totalSeconds - hourSeconds) / 60.0f);
    result.seconds = std::trunc(totalSeconds - hourSeconds - result.minutes * 60.0f);
    return result;
}

std::string ResultTime::Text() const {
    // The unit words read the same in every language.
    auto unit = [](FixedText text) { return std::string(FixedTextFor(text, Language::English)); };
    std::string shown = std::to_string(static_cast<long>(minutes)) + unit(FixedText::TimeMinutes) +
                        std::to_string(static_cast<long>(seconds)) + unit(FixedText::TimeSeconds);
    if (hours >= 1) return std::to_string(hours) + unit(FixedText::TimeHours) + shown;
    return shown;
}

} // namespace game
