/*
 * Drains SDL's event queue once a frame and turns it into pointer, key and window state for the
 * game. Pump offers each event first to the window, then to the gamepads, and only what neither
 * takes reaches the switch. What it gathers waits in members until Poll and PollKeys hand it over
 * and clear it, so Pump must run before them in a frame. Focus, visibility, the held button and
 * the pointer position carry over between frames.
 */
#include "engine/platform/sdl/WindowEvents.h"

#include <SDL.h>

#include <optional>

#include "engine/platform/sdl/GlWindow.h"

namespace engine {
namespace {

std::optional<Key> GameKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_r:
        return Key::R;
    case SDLK_h:
        return Key::H;
    case SDLK_q:
        return Key::Q;
    case SDLK_e:
        return Key::E;
    case SDLK_u:
        return Key::U;
    case SDLK_y:
        return Key::Y;
    case SDLK_z:
        return Key::Z;
    default:
        return std::nullopt;
    }
}

} // namespace

void WindowEvents::Pump() {
    // Cleared on each call, unlike the press, release and back flags, which last until Poll takes
    // them.
    exposed_ = false;
    SDL_Event event;
    glm::ivec2 drawable = window_.DrawableSize();
    int windowWidth = drawable.x, windowHeight = drawable.y;
    // Without an SDL window both sizes stay equal, so the scale below is 1.
    if (SDL_Window* window = window_.sdlWindow()) SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    // Mouse coordinates come in window points from the top; the game wants drawable pixels from the bottom.
    auto toScreen = [&](int x, int y) {
        float sx = windowWidth > 0 ? float(drawable.x) / float(windowWidth) : 1.0f;
        float sy = windowHeight > 0 ? float(drawable.y) / float(windowHeight) : 1.0f;
        // With a 1280x720 window and a 2560x1440 drawable, a click at (100, 50) becomes (200,
        // 1340).
        return glm::vec2(float(x) * sx, float(drawable.y) - float(y) * sy);
    };
    while (SDL_PollEvent(&event)) {
        if (window_.HandleEvent(event)) continue;
        // Presses pile up in keys_ until PollKeys, so only a change from unpressed to pressed
        // counts as a new "back".
        const bool escapeBefore = keys_.Pressed(Key::Escape);
        if (gamepads_.Handle(event, keys_)) {
            // The buttons that stand for Esc ask for "back" as the key does.
            if (!escapeBefore && keys_.Pressed(Key::Escape)) back_ = true;
            continue;
        }
        switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = false;
                break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESTORED:
                visible_ = true;
                exposed_ = true;
                break;
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED:
                visible_ = false;
                break;
            default:
                break;
            }
            break;
        case SDL_KEYDOWN:
            // Auto-repeat must not ask for "back" again, though repeats still reach keys_ below.
            if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) back_ = true;
            if (std::optional<Key> key = GameKey(event.key.keysym.sym)) {
                keys_.Press(*key);
                keys_.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
                keys_.control = (event.key.keysym.mod & KMOD_CTRL) != 0;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            position_ = toScreen(event.button.x, event.button.y);
            // Press and release are latched apart from held_, so a click that starts and ends
            // within one Pump still reports both.
            if (!held_) pressed_ = true;
            held_ = true;
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            position_ = toScreen(event.button.x, event.button.y);
            if (held_) released_ = true;
            held_ = false;
            break;
        case SDL_MOUSEMOTION:
            position_ = toScreen(event.motion.x, event.motion.y);
            break;
        default:
            break;
        }
    }
    // Runs after the queue is empty, and on frames without events too, so repeats go by the clock.
    gamepads_.Repeat(SDL_GetTicks(), keys_);
}

void WindowEvents::Poll(Pointer& pointer) {
    pointer.pressedThisFrame = pressed_;
    pointer.releasedThisFrame = released_;
    pointer.held = held_;
    pointer.position = position_;
    pointer.backThisFrame = back_;
    // Clearing here reports each press, release or "back" to one Poll only.
    pressed_ = released_ = back_ = false;
}

} // namespace engine

namespace engine {

KeyPresses WindowEvents::PollKeys() {
    KeyPresses keys = keys_;
    // The reset also drops shift and control, which are set again only with the next mapped key.
    keys_ = {};
    return keys;
}

} // namespace engine
