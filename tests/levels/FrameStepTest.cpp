/*
 * Adds up the steps of evenly spaced frames to compare game time with wall time, and checks the
 * cap on one long frame in either state.
 */
#include <gtest/gtest.h>

#include "app/FrameStep.h"

namespace {

// The game time that `seconds` of frames `apart` seconds apart step.
float Stepped(float seconds, float apart, bool resting) {
    float total = 0.0f;
    // The half rounds to the nearest frame count, so a quotient a hair under 240 still gives 240.
    for (int frame = 0; frame < static_cast<int>(seconds / apart + 0.5f); ++frame)
        total += app::FrameStep(apart, resting);
    return total;
}

TEST(FrameStep, TheGameClockKeepsToTheWallClockAwakeAndRestingButAStallIsCut) {
    EXPECT_NEAR(Stepped(60.0f, 1.0f / 60.0f, false), 60.0f, 0.01f);
    EXPECT_NEAR(Stepped(60.0f, 0.25f, true), 60.0f, 0.01f) << "a minute hidden, at four frames a second";
    EXPECT_NEAR(Stepped(60.0f, 0.3f, true), 60.0f, 0.01f) << "woken late";
    EXPECT_FLOAT_EQ(app::FrameStep(5.0f, false), app::kLongestFrame);
    EXPECT_FLOAT_EQ(app::FrameStep(5.0f, true), app::kLongestRestingFrame);
}

} // namespace
