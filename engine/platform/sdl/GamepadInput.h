#pragma once
// Gamepads through SDL's game controller interface, read as the keys they stand for, so that
// every rule of keyboard play holds for them too: the D-pad and the left stick are the arrow
// keys, A is Enter (the focused control, else the board under the cursor), B and Start are Esc
// (the top panel closes, or the side menu opens), X is H (a hint), the shoulder buttons are Q and
// E (the view turns), and Y and Back are Tab and Shift+Tab (the focus over the on-screen
// controls). Controllers may come and go while the game runs.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/Keys.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class GamepadInput {
public:
    GamepadInput();
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    // Takes a controller's event, adding the key it stands for to `keys`; false for any other event.
    bool Handle(const SDL_Event& event, KeyPresses& keys);
    // A stick held over a direction repeats its arrow as a held key does; `nowMs` is SDL's clock.
    void Repeat(std::uint32_t nowMs, KeyPresses& keys);
    std::size_t Connected() const { return controllers_.size(); }

private:
    void StickMoved(std::uint32_t nowMs, KeyPresses& keys);

    bool initialised_ = false;
    std::vector<_SDL_GameController*> controllers_;
    float stickX_ = 0.0f, stickY_ = 0.0f;
    std::optional<Key> stickKey_;
    std::uint32_t nextRepeatMs_ = 0;
    bool leftTriggerDown_ = false, rightTriggerDown_ = false;
};

} // namespace engine
