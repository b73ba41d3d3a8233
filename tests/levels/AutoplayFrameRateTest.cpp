// Autoplay keeps to the game's clock however slowly the frames come: on a slow phone or a loaded
// machine the game steps at most 0.1 s a frame, a drag then takes more than a second of game time,
// and the colour swap that follows must still be over before the next step is played.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/level/Autoplay.h"
#include "tests/support/ShippedRun.h"

namespace {

TEST(AutoplayFrameRate, SolvesTheRecolouringLevelsAtTenFramesASecond) {
    // Level 7 recolours a block on its button and then carries it on; level 8 cycles a button.
    for (int buildIndex : {7, 8}) {
        support::ShippedRun run;
        std::optional<game::LevelDescription> level = run.LoadLevel(buildIndex);
        ASSERT_TRUE(level);
        game::Autoplay autoplay(run.world, run.input, *level, buildIndex);
        for (int frame = 0; frame < 10 * 120 && !autoplay.Result(); ++frame)
            run.world.Step(0.1f);
        EXPECT_EQ(autoplay.Result(), std::optional<bool>(true)) << "level " << buildIndex;
    }
}

} // namespace
