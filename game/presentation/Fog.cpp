/*
 * Draws a random tint at creation and again each time the timer reaches its period, and gives the
 * same colour to all the fog systems.
 */
#include "game/presentation/Fog.h"

#include "engine/core/World.h"
#include "game/world/Effects.h"

namespace game {

void Fog::OnCreate() {
    if (!EffectsOn(GetWorld().Store())) {
        SetEnabled(false);
        return;
    }
    for (const auto& fog : fogs)
        if (fog) fog->Owner().SetActive(true);
    ChangeColour();
}

void Fog::OnStep() {
    timer += GetWorld().DeltaTime();
    if (timer >= kPeriod) {
        // The overshoot is dropped, so a period can last up to one frame longer than kPeriod.
        timer = 0.0f;
        ChangeColour();
    }
}

void Fog::ChangeColour() {
    engine::Random& random = GetWorld().GetRandom();
    // One channel is dark, one full and one drawn: a tint between two neighbouring hues.
    const int hue = random.Range(1, 4);
    const float v = random.Range(0.0f, kStrong);
    const bool flip = random.Range(0, 2) == 1;
    const float k = kStrong;
    glm::vec3 colour;
    // The hue picks the dark channel (1 red, 2 green, 3 blue) and flip swaps the roles of the
    // other two: hue 2 with flip and v = 0.2 gives (0.2, 0, 0.4275).
    switch (hue) {
    case 1:
        colour = flip ? glm::vec3(0.0f, v, k) : glm::vec3(0.0f, k, v);
        break;
    case 2:
        colour = flip ? glm::vec3(v, 0.0f, k) : glm::vec3(k, 0.0f, v);
        break;
    default:
        colour = flip ? glm::vec3(k, v, 0.0f) : glm::vec3(v, k, 0.0f);
        break;
    }
    for (const auto& fog : fogs)
        if (fog) fog->startColor = glm::vec4(colour, 1.0f);
}

} // namespace game
