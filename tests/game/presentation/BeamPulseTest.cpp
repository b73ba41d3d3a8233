#include <gtest/gtest.h>

#include <string_view>

#include "game/world/StoreKeys.h"
#include "tests/support/BeamLevel.h"
#include "tests/support/FinishDelay.h"

namespace {

using beamtest::Cell;

// An emitter that lights the level's only target: the board is solved as soon as the beam is
// through. Its beam swells once, brighter and wider, and is itself again when the finish control
// shows; with effects off it stays as it is and the finish shows at once.
TEST(BeamPulse, TheSolvedBoardsBeamsSwellOnceBeforeTheFinishShows) {
    for (std::string_view effects : {"", "no"}) {
        SCOPED_TRACE(effects);
        const bool pulse = effects.empty();
        beamtest::LevelBoard board;
        board.world.Store().SetString(game::key::Effects, std::string(effects));
        game::LevelController* level = nullptr;
        game::Emitter* emitter = nullptr;
        board.harness.Build([&](engine::World& w) {
            level = &beamtest::PlaceLevelController(w, board);
            emitter = &beamtest::PlaceEmitter(w, Cell(0, 0), "up", "red");
            beamtest::PlaceTarget(w, Cell(3, 0), "red");
        });
        const engine::LineRenderer& beam = *emitter->Owner().GetComponent<engine::LineRenderer>();
        const float width = beam.width;
        const glm::vec4 colour = beam.color;
        ASSERT_TRUE(board.harness.StepUntil(
            [&] { return level->completion.FinishPending() || level->completion.FinishShown(); }, 200));
        EXPECT_EQ(level->completion.FinishShown(), !pulse);

        board.Step(support::kFramesToFinish / 2);
        if (pulse) {
            EXPECT_GT(beam.width, 2.0f * width);
            EXPECT_GT(beam.color.g, colour.g + 0.5f) << "red mixed with white";
            EXPECT_FALSE(level->completion.FinishShown());
        } else {
            EXPECT_EQ(beam.width, width);
            EXPECT_EQ(beam.color, colour);
        }

        board.Step(support::kFramesToFinish / 2 + 1);
        EXPECT_TRUE(level->completion.FinishShown());
        EXPECT_EQ(beam.width, width);
        EXPECT_EQ(beam.color, colour);
    }
}

} // namespace
