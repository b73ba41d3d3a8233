#include "engine/input/InputSystem.h"

#include "engine/core/World.h"

namespace engine {

InputSystem::InputSystem(World& world) : world_(world) {
    world_.SetService<InputSystem>(this);
    world_.AddSystem(*this);
}

InputSystem::~InputSystem() {
    world_.RemoveSystem(*this);
    world_.SetService<InputSystem>(nullptr);
}

void InputSystem::InputPhase(World&) {
    pointer_.pressedThisFrame = false;
    pointer_.releasedThisFrame = false;
    pointer_.backThisFrame = false;
    if (source_) source_->Poll(pointer_);
    // A press belongs to a control until the pointer is released again.
    if (pointer_.pressedThisFrame) pointer_.pressOnControl = claim_ && claim_(pointer_);
}

} // namespace engine
