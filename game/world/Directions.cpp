#include "game/world/Directions.h"

#include <array>

namespace game {

namespace {

struct DirectionEntry {
    std::string_view word;
    glm::vec3 axis;
    std::string_view forward;
    std::string_view back;
};

constexpr std::array<DirectionEntry, 4> Directions{{
    {direction::Up, {1.0f, 0.0f, 0.0f}, direction::Left, direction::Right},
    {direction::Down, {-1.0f, 0.0f, 0.0f}, direction::Right, direction::Left},
    {direction::Left, {0.0f, 0.0f, 1.0f}, direction::Down, direction::Up},
    {direction::Right, {0.0f, 0.0f, -1.0f}, direction::Up, direction::Down},
}};

const DirectionEntry* Find(std::string_view word) {
    for (const DirectionEntry& entry : Directions) {
        if (entry.word == word) return &entry;
    }
    return nullptr;
}

} // namespace

std::optional<glm::vec3> TravelAxis(std::string_view word) {
    const DirectionEntry* entry = Find(word);
    if (entry == nullptr) return std::nullopt;
    return entry->axis;
}

std::string_view TurnForward(std::string_view word) {
    const DirectionEntry* entry = Find(word);
    return entry == nullptr ? word : entry->forward;
}

std::string_view TurnBack(std::string_view word) {
    const DirectionEntry* entry = Find(word);
    return entry == nullptr ? word : entry->back;
}

} // namespace game
