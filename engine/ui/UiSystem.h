#pragma once
// Hands pointer presses to UI controls: a press on an interactable button or switch belongs to it
// (the scene behind it never sees it), and a release over the same control completes the click.
// The keyboard's focus moves over the controls a press could reach now (not those under a modal
// dialog's shade), and pressing the focused one clicks it; a pointer press ends the focus.
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"

namespace engine {

class Component;
class InputSystem;

class UiSystem : public FrameSystem {
public:
    UiSystem(World& world, InputSystem& input, const Screen& screen);
    ~UiSystem() override;

    // The topmost interactable control under a screen point, in drawing order; null if none.
    Component* ControlAt(glm::vec2 point) const;

    // Moves the focus `step` controls on (negative: back), wrapping round; from none, to the
    // first (or last).
    void MoveFocus(int step);
    // Clicks the focused control; false when none is focused or it can no longer be reached.
    bool PressFocused();
    Component* Focused() const { return focused_.Get(); }

    void InputPhase(World& world) override;

private:
    bool Claim(const Pointer& pointer);
    void CollectFocusable();
    void SetFocus(Component* control);

    World& world_;
    InputSystem& input_;
    const Screen& screen_;
    Handle<Component> pressed_;
    Handle<Component> hovered_;
    Handle<Component> hoverCandidate_;
    Handle<Component> focused_;
    std::vector<Component*> focusable_; // gathered at each focus move
    glm::vec2 lastPosition_{-1.0f};
};

} // namespace engine
