/*
 * Brackets scene creation with the world's load calls and steps the world by a frame count, listed
 * durations or a condition.
 */
#include "tests/support/SceneHarness.h"

namespace support {

void SceneHarness::Build(const std::function<void(engine::World&)>& build) {
    world.BeginLoad();
    build(world);
    world.EndLoad();
}

void SceneHarness::Step(int frames, float duration) {
    for (int i = 0; i < frames; ++i)
        world.Step(duration);
}

void SceneHarness::StepDurations(std::initializer_list<float> durations) {
    for (float duration : durations)
        world.Step(duration);
}

bool SceneHarness::StepUntil(const std::function<bool()>& done, int maxFrames, float duration) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        world.Step(duration);
    }
    // Tests once more so that a condition met by the last frame counts.
    return done();
}

} // namespace support
