/*
 * Checks how a target answers a beam: its indicator turns white, its ring swells and spins, a
 * sound plays, and the level's finish control appears once no target is left unlit. TargetBoard
 * builds the scene, and the tests cut or restore the beam by moving its wall between frames. Sound
 * counts add up over a whole test, so each expected count includes the earlier lightings.
 */
#include <gtest/gtest.h>

#include "tests/support/BeamLevel.h"
#include "tests/support/FinishDelay.h"

namespace {

using beamtest::Cell;
using beamtest::Indicator;
using beamtest::LevelBoard;
using game::colour::Grey;
using game::colour::White;

// An emitter aimed at a target through a gap where a wall can be put, and a second target that
// nothing lights, so that lighting one does not complete the level.
struct TargetBoard : LevelBoard {
    game::LevelController* level = nullptr;
    game::Emitter* laser = nullptr;
    game::Target* target = nullptr;
    engine::SceneObject* wall = nullptr;

    TargetBoard(const char* targetColour, bool secondTarget) {
        harness.Build([&](engine::World& w) {
            level = &beamtest::PlaceLevelController(w, *this);
            laser = &beamtest::PlaceEmitter(w, Cell(0, 0), "up", "red");
            // Parked at z = 4, clear of the beam along z = 0; moving it to (1, 0) cuts the beam
            // before the target at x = 3.
            wall = &beamtest::Obstacle(w, Cell(1, 4));
            target = &beamtest::PlaceTarget(w, Cell(3, 0), targetColour);
            if (secondTarget) beamtest::PlaceTarget(w, Cell(3, 6), "red");
        });
    }
    bool NextShown() const { return level->completion.FinishShown(); }
    engine::SceneObject& Ring() const { return target->indicator->Owner(); }
    glm::quat Spin() const { return Ring().LocalRotation(); }
};

TEST(Target, LightsWhiteSpinsAndSoundsOncePerLighting) {
    TargetBoard board("red", false);
    // Stops as soon as the emitter is enabled, before it casts, so the unlit state and the ring's
    // resting size can be read.
    ASSERT_TRUE(board.harness.StepUntil([&] { return board.laser->Enabled(); }, 120));
    EXPECT_EQ(Indicator(*board.target), Grey);
    EXPECT_EQ(board.Plays("end"), 0);
    EXPECT_FALSE(board.NextShown());

    const glm::vec3 ring = board.Ring().LocalScale();
    float swell = 0.0f;
    // Steps frame by frame in place of Settle, because the swelling is over by the end and its
    // peak would be missed.
    for (int frame = 0; frame < beamtest::kSettleFrames; ++frame, board.Step(1))
        swell = std::max(swell, board.Ring().LocalScale().x / ring.x);
    EXPECT_EQ(Indicator(*board.target), White);
    EXPECT_FALSE(board.laser->sparks->ActiveSelf());
    EXPECT_TRUE(board.NextShown()) << "the only target is lit";
    const glm::quat before = board.Spin();
    EXPECT_GT(swell, 1.3f) << "the lighting bursts";
    EXPECT_EQ(board.Ring().LocalScale(), ring) << "and settles back";
    board.Step(60);
    EXPECT_NE(board.Spin(), before) << "spins while lit";
    EXPECT_EQ(Indicator(*board.target), White);
    EXPECT_EQ(board.Plays("end"), 1) << "once while the beam is held";

    board.wall->SetPosition(Cell(1, 0));
    board.Step(2);
    EXPECT_EQ(Indicator(*board.target), Grey) << "within two frames of the cut";
    // One more frame after going grey, so the rotation is sampled once the spin has stopped.
    board.Step(1);
    const glm::quat paused = board.Spin();
    board.Step(30);
    EXPECT_EQ(board.Spin(), paused) << "the spin stops";
    // Going dark plays nothing, so the count stays at one.
    EXPECT_EQ(board.Plays("end"), 1);

    board.wall->SetPosition(Cell(1, 4));
    // Three frames suffice here because the emitter has kept casting and does not repeat its start
    // delay.
    board.Step(3);
    EXPECT_EQ(Indicator(*board.target), White);
    EXPECT_EQ(board.Plays("end"), 2) << "a new lighting sounds again";
    board.Step(30);
    EXPECT_NE(board.Spin(), paused) << "and spins afresh";
}

TEST(Target, ABeamOfAnotherColourLeavesItGrey) {
    TargetBoard board("blue", false);
    board.Settle();
    // Extra frames give a late lighting, sound or completion time to show up before its absence is
    // checked.
    board.Step(20);
    EXPECT_EQ(Indicator(*board.target), Grey);
    // The beam treats a target of another colour as an obstacle and sparks against it.
    EXPECT_TRUE(board.laser->sparks->ActiveSelf());
    EXPECT_EQ(board.Plays("end"), 0);
    EXPECT_FALSE(board.NextShown());
}

TEST(Target, OneLitTargetOfTwoDoesNotCompleteTheLevel) {
    TargetBoard board("red", true);
    board.Settle();
    board.Step(20);
    EXPECT_EQ(Indicator(*board.target), White);
    EXPECT_FALSE(board.NextShown());
}

TEST(Target, AskedNothingWhileTheEndPanelIsShown) {
    TargetBoard board("red", false);
    board.Settle();
    board.Step(support::kFramesToFinish);
    ASSERT_TRUE(board.NextShown());
    // The control is already showing from the first completion, so it is hidden by hand; it could
    // then reappear only through a new completion test. The panel is shown before the next frame
    // runs, so no frame sees the control hidden without the panel.
    board.level->completion.finishControl->SetActive(false);
    board.level->endPanel->SetActive(true);
    board.Step(10);
    EXPECT_EQ(Indicator(*board.target), White) << "still lights";
    EXPECT_FALSE(board.NextShown()) << "but asks for no completion test";
}

} // namespace
