#pragma once
// Game time as the frame loop sees it. The clock is virtual: every frame is given its duration,
// by the window's real clock or by a test.
#include <cstdint>

namespace engine {

struct Clock {
    double time = 0.0;       // seconds of game time up to and including the current frame
    float deltaTime = 0.0f;  // duration of the current frame
    std::uint64_t frame = 0; // number of the current frame; 0 before the first one
};

} // namespace engine
