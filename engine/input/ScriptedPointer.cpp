/*
 * Plays queued pointer steps, one per poll; an empty queue leaves the pointer as it was, so a held
 * press stays held.
 */
#include "engine/input/ScriptedPointer.h"

#include "engine/render/Camera.h"

namespace engine {

glm::vec2 ScriptedPointer::Over(const Camera& camera, const Screen& screen, glm::vec3 world) {
    return glm::vec2(camera.WorldToScreenPoint(world, screen));
}

void ScriptedPointer::Poll(Pointer& pointer) {
    if (steps_.empty()) return;
    Step step = steps_.front();
    steps_.pop_front();
    switch (step.action) {
    case Action::Press:
        pointer.position = step.position;
        // Pressing while already held moves the pointer but counts as no new press.
        pointer.pressedThisFrame = !pointer.held;
        pointer.held = true;
        break;
    case Action::Move:
        pointer.position = step.position;
        break;
    case Action::Release:
        pointer.position = step.position;
        // Only a held pointer can report a release.
        pointer.releasedThisFrame = pointer.held;
        pointer.held = false;
        break;
    case Action::Idle:
        break;
    }
}

} // namespace engine
