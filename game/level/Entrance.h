#pragma once
// How pieces and authored objects come into a level: each jumps to a displaced state at once and
// tweens back to how it was authored over a random 0.5 to 1.5 s, linearly.
#include "engine/core/SceneObject.h"

namespace game {

// Styles 0, 1, 2 slide along world x, y or z from a random coordinate in [-20, 20]; style 3 grows
// from nothing.
inline constexpr int kEntranceStyles = 4;
inline constexpr int kGrowStyle = 3;

// A random duration of one entrance tween.
float EntranceDuration(engine::World& world);
// `home` is the authored world position, `scale` the authored local scale.
void PlayEntrance(engine::SceneObject& object, int style, glm::vec3 home, glm::vec3 scale);
// The turn about the vertical (the y Euler angle, the outermost) jumps to a random whole degree and
// turns back to `rotation` (local Euler angles), the short way, beside whatever other entrance the
// object plays: a floor cell spins flat, never tumbles.
void SpinIn(engine::SceneObject& object, glm::vec3 rotation);

} // namespace game
