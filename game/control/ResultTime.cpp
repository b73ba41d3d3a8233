#include "game/control/ResultTime.h"

#include <cmath>

#include "game/menu/FixedTexts.h"

namespace game {

ResultTime ResultTime::From(float seconds) {
    ResultTime result;
    result.hour = static_cast<int>(seconds / 3600.0f);
    float hours = static_cast<float>(result.hour) * 3600.0f;
    result.min = std::trunc((seconds - hours) / 60.0f);
    result.sec = std::trunc(seconds - hours - result.min * 60.0f);
    return result;
}

std::string ResultTime::Text() const {
    // The unit words read the same in every language.
    auto unit = [](FixedText text) { return std::string(FixedTextFor(text, Language::English)); };
    std::string minutes = std::to_string(static_cast<long>(min)) + unit(FixedText::TimeMinutes) +
                          std::to_string(static_cast<long>(sec)) + unit(FixedText::TimeSeconds);
    if (hour >= 1) return std::to_string(hour) + unit(FixedText::TimeHours) + minutes;
    return minutes;
}

} // namespace game
