#pragma once
// The keys a game reads in a frame, by what is printed on them: which were pressed this frame
// (a held key's repeats count as presses, as a text cursor moves), and whether Shift and Control
// were down.
#include <bitset>
#include <cstddef>

namespace engine {

enum class Key { Up, Down, Left, Right, Space, Enter, Tab, Escape, R, H, Q, E, U, Y, Z, Count };

struct KeyPresses {
    std::bitset<static_cast<std::size_t>(Key::Count)> pressed;
    bool shift = false;
    bool control = false;

    bool Pressed(Key key) const { return pressed.test(static_cast<std::size_t>(key)); }
    void Press(Key key) { pressed.set(static_cast<std::size_t>(key)); }
    bool Any() const { return pressed.any(); }
};

// Where key presses come from: the window, or a script in tests.
class KeySource {
public:
    virtual ~KeySource() = default;
    // This frame's presses; the source forgets them once read.
    virtual KeyPresses PollKeys() = 0;
};

} // namespace engine
