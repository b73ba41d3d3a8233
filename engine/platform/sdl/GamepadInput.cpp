#include "engine/platform/sdl/GamepadInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {
namespace {

// Half way over counts as pushed: a resting stick drifts well below that.
constexpr float kStickPushed = 0.5f;
// A held stick repeats like a held arrow key: a pause, then a steady rate.
constexpr std::uint32_t kFirstRepeatMs = 400;
constexpr std::uint32_t kRepeatMs = 150;

std::optional<Key> ButtonKey(std::uint8_t button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Key::Right;
    case SDL_CONTROLLER_BUTTON_A:
        return Key::Enter;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
        return Key::Escape;
    case SDL_CONTROLLER_BUTTON_X:
        return Key::H;
    case SDL_CONTROLLER_BUTTON_Y:
    case SDL_CONTROLLER_BUTTON_BACK:
        return Key::Tab;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return Key::Q;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return Key::E;
    default:
        return std::nullopt;
    }
}

} // namespace

GamepadInput::GamepadInput() {
    // Without a controller subsystem (a platform that has none) the game plays on without gamepads.
    initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

GamepadInput::~GamepadInput() {
    for (SDL_GameController* controller : controllers_)
        SDL_GameControllerClose(controller);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamepadInput::Handle(const SDL_Event& event, KeyPresses& keys) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Controllers present at the start are announced this way too.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which))
            controllers_.push_back(controller);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        std::erase_if(controllers_, [&](SDL_GameController* controller) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) != event.cdevice.which)
                return false;
            SDL_GameControllerClose(controller);
            return true;
        });
        if (controllers_.empty()) stickX_ = stickY_ = 0.0f, stickKey_.reset();
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
        if (std::optional<Key> key = ButtonKey(event.cbutton.button)) keys.Press(*key);
        // Back moves the focus the other way, as Shift+Tab does.
        if (event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) keys.shift = true;
        return true;
    case SDL_CONTROLLERBUTTONUP:
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = float(event.caxis.value) / 32767.0f;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = float(event.caxis.value) / 32767.0f;
        StickMoved(event.caxis.timestamp, keys);
        // A trigger pushed past half way presses U (left) or Y (right) once: undo and redo.
        for (auto [axis, key, down] :
             {std::tuple{SDL_CONTROLLER_AXIS_TRIGGERLEFT, Key::U, &leftTriggerDown_},
              std::tuple{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Key::Y, &rightTriggerDown_}}) {
            if (event.caxis.axis != axis) continue;
            const bool pushed = float(event.caxis.value) / 32767.0f >= kStickPushed;
            if (pushed && !*down) keys.Press(key);
            *down = pushed;
        }
        return true;
    default:
        return false;
    }
}

// The stick points at the arrow of its larger axis once pushed past half way (SDL's y grows down).
void GamepadInput::StickMoved(std::uint32_t nowMs, KeyPresses& keys) {
    std::optional<Key> key;
    if (std::max(std::abs(stickX_), std::abs(stickY_)) >= kStickPushed) {
        if (std::abs(stickX_) > std::abs(stickY_))
            key = stickX_ > 0.0f ? Key::Right : Key::Left;
        else
            key = stickY_ > 0.0f ? Key::Down : Key::Up;
    }
    if (key == stickKey_) return;
    stickKey_ = key;
    if (!key) return;
    keys.Press(*key);
    nextRepeatMs_ = nowMs + kFirstRepeatMs;
}

void GamepadInput::Repeat(std::uint32_t nowMs, KeyPresses& keys) {
    if (!stickKey_ || nowMs < nextRepeatMs_) return;
    keys.Press(*stickKey_);
    nextRepeatMs_ = nowMs + kRepeatMs;
}

} // namespace engine
