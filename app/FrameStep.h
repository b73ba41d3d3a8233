#pragma once
// How much game time one frame of a window steps: the real time since the frame before, so that a
// level's clock keeps to the wall clock also while the window rests (hidden or unfocused, four
// frames a second), but never more than a frame of the pace it keeps, so that a stall does not
// jump the game ahead.
#include <algorithm>

namespace app {

inline constexpr float kLongestFrame = 0.1f;
inline constexpr double kRestingPeriod = 0.25;
// A resting frame lasts a whole period, with a margin for a late wake-up.
inline constexpr float kLongestRestingFrame = 0.35f;

inline float FrameStep(float elapsed, bool resting) {
    return std::min(elapsed, resting ? kLongestRestingFrame : kLongestFrame);
}

} // namespace app
