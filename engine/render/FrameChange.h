#pragma once
// Whether a frame needs drawing at all, for a host whose screen keeps the last picture while
// nothing new is drawn (a browser's canvas). A frame that shows exactly what the last drawn one
// showed is not drawn: a board at rest with effects off draws nothing. While the player acts
// (and for a moment after) every change is drawn at once, so that a drag follows the finger;
// otherwise changes (spinning decorations, flowing beams, a level's entrance) are drawn at most
// once per `motionPeriod`, which is all such motion needs to look smooth.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/RenderFrame.h"

namespace engine {

class FrameChange {
public:
    static constexpr double kMotionPeriod = 1.0 / 30.0;
    // For motion in place that nobody drives (a spinning decoration, a flickering hologram, a
    // colour drifting), which looks the same at half that rate.
    static constexpr double kAmbientPeriod = 1.0 / 15.0;
    static constexpr double kActingTime = 0.5; // seconds after the last input that count as acting

    explicit FrameChange(double motionPeriod = kMotionPeriod) : motionPeriod_(motionPeriod) {}

    // True when `frame`, shown at `size` pixels at `now` seconds, is to be drawn; it is then
    // remembered as the picture on screen. `acting`: the player touched, moved or held the
    // pointer this frame.
    bool ShouldDraw(const RenderFrame& frame, glm::ivec2 size, double now, bool acting);
    // The least time between frames drawn while the player does not act, from the next
    // ShouldDraw on.
    void SetMotionPeriod(double seconds) { motionPeriod_ = seconds; }
    // Whether the player acted this frame or a moment before, as the last ShouldDraw saw it.
    bool Lively() const { return lively_; }

    // Everything that decides the picture, hashed.
    static uint64_t Hash(const RenderFrame& frame, glm::ivec2 size);

private:
    double motionPeriod_;
    bool drawn_ = false;
    uint64_t shown_ = 0;
    double lastDrawn_ = 0.0;
    double lastActed_ = -1e9;
    bool lively_ = false;
};

} // namespace engine
