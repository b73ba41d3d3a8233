#pragma once
// Hands pointer presses to UI controls: a press on an interactable button or switch belongs to it
// (the scene behind it never sees it), and a release over the same control completes the click.
#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"
#include "engine/input/Pointer.h"
#include "engine/render/Screen.h"

namespace engine {

class Component;
class InputSystem;

class UiSystem : public FrameSystem {
public:
    UiSystem(World& world, InputSystem& input, const Screen& screen);
    ~UiSystem() override;

    // The topmost interactable control under a screen point, in drawing order; null if none.
    Component* ControlAt(glm::vec2 point) const;

    void InputPhase(World& world) override;

private:
    bool Claim(const Pointer& pointer);

    World& world_;
    InputSystem& input_;
    const Screen& screen_;
    Handle<Component> pressed_;
    Handle<Component> hovered_;
    Handle<Component> hoverCandidate_;
    glm::vec2 lastPosition_{-1.0f};
};

} // namespace engine
