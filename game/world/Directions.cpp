/*
 * Looks up directions in the constant table by travel or compass word, and derives the axis and
 * quarter-turn renamings from the travel lookup. The returned pointers lead into that static
 * table, so they stay valid and nobody frees them.
 */
#include "game/world/Directions.h"

namespace game {

const Direction* FindTravel(std::string_view travel) {
    for (const Direction& entry : kDirections) {
        if (entry.travel == travel) return &entry;
    }
    return nullptr;
}

const Direction* FindCompass(std::string_view compass) {
    for (const Direction& entry : kDirections) {
        if (entry.compass == compass) return &entry;
    }
    return nullptr;
}

std::optional<glm::vec3> TravelAxis(std::string_view travel) {
    const Direction* entry = FindTravel(travel);
    if (entry == nullptr) return std::nullopt;
    return entry->axis;
}

// Repeated turns cycle up, left, down, right and back to up, so four calls restore the word.
std::string_view TurnForward(std::string_view word) {
    const Direction* entry = FindTravel(word);
    return entry == nullptr ? word : entry->forward;
}

std::string_view TurnBack(std::string_view word) {
    const Direction* entry = FindTravel(word);
    return entry == nullptr ? word : entry->back;
}

} // namespace game
