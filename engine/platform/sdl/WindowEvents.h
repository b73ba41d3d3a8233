#pragma once
// The window's events for one frame: mouse and touch become the one pointer (SDL turns touches
// into mouse events), F11 toggles full screen, Esc asks for "back", closing the window quits;
// the keys the game plays with, and the gamepads' buttons as the keys they stand for, are kept for it.
#include "engine/input/Keys.h"
#include "engine/input/Pointer.h"
#include "engine/platform/sdl/GamepadInput.h"

namespace engine {

class GlWindow;

class WindowEvents : public PointerSource, public KeySource {
public:
    explicit WindowEvents(GlWindow& window) : window_(window) {}

    // Reads every pending event; call once per frame before the world steps.
    void Pump();
    bool QuitRequested() const { return quit_; }
    // The window has the keyboard focus, and is shown (not hidden or minimised); both until told otherwise.
    bool Focused() const { return focused_; }
    bool Visible() const { return visible_; }
    // The window was shown or uncovered in the last Pump: its picture must be drawn again.
    bool Exposed() const { return exposed_; }

    void Poll(Pointer& pointer) override;
    KeyPresses PollKeys() override;

private:
    GlWindow& window_;
    bool quit_ = false;
    bool focused_ = true;
    bool visible_ = true;
    bool exposed_ = false;
    bool back_ = false;
    KeyPresses keys_;
    GamepadInput gamepads_;
    bool pressed_ = false;
    bool released_ = false;
    bool held_ = false;
    glm::vec2 position_{0.0f};
};

} // namespace engine
