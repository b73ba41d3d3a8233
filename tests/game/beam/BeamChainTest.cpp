#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/BeamLevel.h"
#include "tests/support/FinishDelay.h"

namespace {

using beamtest::Cell;

// Emitter -> relay block -> portal -> relay block -> target, the target being the level's only
// one: once the beam is through and the beams have pulsed, the target stays white and the finish
// control shown in every frame, and the end sound plays once, whatever order the per-frame steps
// run in.
TEST(BeamChain, StaysLitInEveryFrameUnderAnyOrderOfSteps) {
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        beamtest::LevelBoard board;
        game::LevelController* level = nullptr;
        game::Target* target = nullptr;
        board.harness.Build([&](engine::World& w) {
            level = &beamtest::PlaceLevelController(w, board);
            beamtest::PlaceEmitter(w, Cell(0, 0), "up", "green");
            beamtest::PlaceRelayBlock(w, "3", "green", Cell(2, 0));
            beamtest::PlacePortalPair(w, "1", "green", Cell(4, 0), "up", Cell(4, 3), 90);
            beamtest::PlaceRelayBlock(w, "3", "green", Cell(6, 3));
            beamtest::Obstacle(w, Cell(2, 2));
            beamtest::Obstacle(w, Cell(6, 5));
            target = &beamtest::PlaceTarget(w, Cell(8, 3), "green");
        });
        board.world.ShuffleSteps(seed);
        board.Settle();
        board.Step(support::kFramesToFinish);
        int greyFrames = 0;
        int hiddenNext = 0;
        for (int frame = 0; frame < 180; ++frame) {
            board.Step();
            greyFrames += beamtest::Indicator(*target) != game::colour::White;
            hiddenNext += !level->completion.FinishShown();
        }
        EXPECT_EQ(greyFrames, 0);
        EXPECT_EQ(hiddenNext, 0);
        EXPECT_EQ(board.Plays("end"), 1);
    }
}

} // namespace
