/*
 * Turns the rounded offset between a sender and its launch point into direction words, one axis at
 * a time. Both public word functions share the same axis tests and differ only in how they combine
 * x and z.
 */
#include "game/world/LaunchPoint.h"

#include <cmath>

#include "game/world/Directions.h"

namespace game {

namespace {

std::optional<LaunchWord> AlongX(double dx) {
    if (dx < 0.0) return LaunchWord{direction::Up, direction::Down};
    if (dx > 0.0) return LaunchWord{direction::Down, direction::Up};
    return std::nullopt;
}

std::optional<LaunchWord> AlongZ(double dz) {
    if (dz < 0.0) return LaunchWord{direction::Left, direction::Right};
    if (dz > 0.0) return LaunchWord{direction::Right, direction::Left};
    return std::nullopt;
}

} // namespace

double LaunchOffset(float reference, float launch) {
    const float offset = reference - launch;
    // A float times ten is exact in double, so nearbyint (ties to even under the default rounding
    // mode) decides halves exactly.
    return std::nearbyint(static_cast<double>(offset) * 10.0) / 10.0;
}

std::optional<LaunchWord> EmitterLaunchWord(glm::vec3 reference, glm::vec3 launch) {
    std::optional<LaunchWord> word = AlongX(LaunchOffset(reference.x, launch.x));
    if (std::optional<LaunchWord> z = AlongZ(LaunchOffset(reference.z, launch.z))) word = z;
    return word;
}

LaunchWords SenderLaunchWords(glm::vec3 reference, glm::vec3 launch) {
    LaunchWords words;
    // Two axes give at most two words, which is what entries can hold.
    for (const std::optional<LaunchWord>& word :
         {AlongX(LaunchOffset(reference.x, launch.x)), AlongZ(LaunchOffset(reference.z, launch.z))}) {
        if (word) words.entries[words.count++] = *word;
    }
    return words;
}

} // namespace game
