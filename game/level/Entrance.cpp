/*
 * Brings scene objects in with paired tweens: one of zero length for a random starting pose, then
 * one of random length to the resting pose. Movement and spin draw separate durations, so they may
 * end apart.
 */
#include "game/level/Entrance.h"

#include "engine/core/World.h"

namespace game {

namespace {
constexpr float kOffsetRange = 20.0f;
constexpr float kShortest = 0.5f;
constexpr float kLongest = 1.5f;
constexpr int kWholeTurn = 360;
} // namespace

float EntranceDuration(engine::World& world) {
    return world.GetRandom().Range(kShortest, kLongest);
}

void PlayEntrance(engine::SceneObject& object, int style, glm::vec3 home, glm::vec3 scale) {
    engine::World& world = object.GetWorld();
    engine::TweenSystem& tweens = world.Tweens();
    // Growing returns before the offset is drawn, so it takes one random number where the sliding
    // styles take two.
    if (style == kGrowStyle) {
        tweens.Scale(object, glm::vec3(0.0f), 0.0f);
        tweens.Scale(object, scale, EntranceDuration(world));
        return;
    }
    // A coordinate, not a distance from home: with home.x at 50, style 0 still starts between -20
    // and 20.
    const float from = world.GetRandom().Range(-kOffsetRange, kOffsetRange);
    const float duration = EntranceDuration(world);
    switch (style) {
    case 0:
        tweens.MoveX(object, from, 0.0f);
        tweens.MoveX(object, home.x, duration);
        break;
    case 1:
        tweens.MoveY(object, from, 0.0f);
        tweens.MoveY(object, home.y, duration);
        break;
    default:
        tweens.MoveZ(object, from, 0.0f);
        tweens.MoveZ(object, home.z, duration);
        break;
    }
}

void SpinIn(engine::SceneObject& object, glm::vec3 rotation) {
    engine::World& world = object.GetWorld();
    const float angle = static_cast<float>(world.GetRandom().Range(0, kWholeTurn));
    // Only y starts turned; x and z already hold their final angles.
    world.Tweens().RotateLocal(object, {rotation.x, angle, rotation.z}, 0.0f);
    world.Tweens().RotateLocal(object, rotation, EntranceDuration(world));
}

} // namespace game
