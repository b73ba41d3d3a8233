#pragma once
// The primary pointer (mouse or first touch) as the game reads it in a frame: pressed and released
// this frame, held, and its screen position in pixels (origin bottom-left, y up).
#include <glm/glm.hpp>

namespace engine {

struct Pointer {
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool held = false;
    glm::vec2 position{0.0f};
    // The press landed on an interactable control: it is the control's, not the scene's.
    bool pressOnControl = false;
    // The player asked to go back (Esc): the top panel, if any, should close.
    bool backThisFrame = false;

    bool PressedForBoard() const { return pressedThisFrame && !pressOnControl; }
};

// Where pointer events come from: the window's mouse and touch, or a script in tests.
class PointerSource {
public:
    virtual ~PointerSource() = default;
    // Fills this frame's pressed, released, held and position.
    virtual void Poll(Pointer& pointer) = 0;
};

} // namespace engine
