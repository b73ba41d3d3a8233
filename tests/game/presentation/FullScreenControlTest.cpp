#include <gtest/gtest.h>

#include "engine/services/FullScreen.h"
#include "game/presentation/FullScreenControl.h"
#include "tests/support/SceneHarness.h"

namespace {

struct CountedFullScreen : engine::FullScreen {
    int toggles = 0;
    void Toggle() override { ++toggles; }
};

// The control asks the run's full screen each time it is pressed, and hides where there is none
// (a headless run).
TEST(FullScreenControl, TogglesTheRunsFullScreenOrHidesWithoutOne) {
    for (const bool available : {true, false}) {
        SCOPED_TRACE(available ? "with a full screen" : "without");
        support::SceneHarness harness;
        CountedFullScreen screen;
        if (available) harness.world.SetService<engine::FullScreen>(&screen);
        game::FullScreenControl* control = nullptr;
        harness.Build([&](engine::World& world) {
            control = &world.CreateObject("FullScreen").AddComponent<game::FullScreenControl>();
        });
        harness.Step(1);
        EXPECT_EQ(control->Owner().ActiveSelf(), available);
        control->Toggle();
        control->Toggle();
        EXPECT_EQ(screen.toggles, available ? 2 : 0);
    }
}

} // namespace
