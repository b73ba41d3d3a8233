/*
 * Tests when an emitter starts to cast, where its beam ends, what it lights and what the effects
 * setting changes. Boards are laid out along one row: "up" travels towards +x, so a beam from cell
 * 0 meets a piece at cell 2 on its near face, at 2 - kHalf. Each test builds its pieces, steps the
 * world until the emitter is enabled or the board has settled, then reads the line's end, the
 * sparks and the struck block. The effects setting lives in the world's store and governs
 * decoration, sparks and texture scrolling, but not the beam.
 */
#include <gtest/gtest.h>

#include "game/world/StoreKeys.h"
#include "tests/support/BeamFixtures.h"

namespace {

using beamtest::Board;
using beamtest::Cell;
using beamtest::Drawn;

// The level entrance enables the emitter after the ready delay; it then starts casting 0.1 s later.
TEST(Emitter, StartsCastingATenthOfASecondAfterItIsEnabledAndSpinsItsDecoration) {
    Board board;
    game::Emitter* laser = nullptr;
    game::RelayBlock* block = nullptr;
    board.harness.Build([&](engine::World& w) {
        laser = &beamtest::PlaceEmitter(w, Cell(0, 0), "up", "red");
        block = &beamtest::PlaceRelayBlock(w, "3", "red", Cell(2, 0));
        beamtest::Obstacle(w, Cell(4, 0));
    });
    // The decoration is found by its index among the emitter's children, so this depends on their
    // order.
    engine::SceneObject& crystal = laser->Owner().Child(2);
    // Frames are counted from the one in which the emitter is found enabled, which keeps the
    // entrance's ready delay out of the measurement.
    ASSERT_TRUE(board.harness.StepUntil([&] { return laser->Enabled(); }, 120));
    // Five steps end short of the 0.1 s and the two further down pass it, so the start is pinned
    // from both sides.
    board.Step(5);
    EXPECT_FALSE(laser->isReady);
    EXPECT_FALSE(Drawn(laser->beamLine.Get()));
    EXPECT_FALSE(block->lit);
    EXPECT_FALSE(Drawn(beamtest::FaceLine(*block, "up")));
    const glm::quat still = crystal.LocalRotation();

    board.Step(2);
    ASSERT_TRUE(laser->isReady);
    EXPECT_EQ(laser->beamDirection.Text(), "up");
    board.Step(3);
    EXPECT_TRUE(Drawn(laser->beamLine.Get()));
    EXPECT_TRUE(Drawn(beamtest::FaceLine(*block, "up")));
    EXPECT_NE(crystal.LocalRotation(), still);
    // Only a turn about the forward axis leaves that axis where it was; the check before this one
    // rules out no turn at all.
    EXPECT_TRUE(beamtest::Near(crystal.LocalRotation() * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)))
        << "turns about its own forward axis";
}

// With effects off the decoration stands still, so that a board at rest has nothing to redraw;
// the beam casts as ever.
TEST(Emitter, WithEffectsOffItsDecorationStandsStill) {
    Board board;
    // Stored before the scene is built, so the setting holds from the emitter's first frame.
    board.harness.world.Store().SetString(game::key::Effects, "no");
    game::Emitter* laser = nullptr;
    board.harness.Build([&](engine::World& w) {
        laser = &beamtest::PlaceEmitter(w, Cell(0, 0), "up", "red");
        beamtest::Obstacle(w, Cell(2, 0));
    });
    engine::SceneObject& crystal = laser->Owner().Child(2);
    // Taken before the emitter is enabled, so the comparison at the end covers the start of
    // casting as well as the frames after it.
    const glm::quat still = crystal.LocalRotation();
    ASSERT_TRUE(board.harness.StepUntil([&] { return laser->Enabled(); }, 120));
    board.Step(30);
    EXPECT_TRUE(laser->isReady);
    EXPECT_TRUE(Drawn(laser->beamLine.Get()));
    EXPECT_EQ(crystal.LocalRotation(), still);
}

// One emitter aimed at one piece: what lights, where the line ends and whether sparks show.
TEST(Emitter, DispatchesOnWhatItStrikes) {
    struct Case {
        const char* what;
        const char* blockColour;
        const char* kind; // of the struck block; null: a plain box
        const char* tag;
        const char* effects;
        // Whether the struck block sends the beam on. Sparks are expected only where this is false
        // and effects are not off.
        bool lit;
        bool sparksShown;
    };
    const Case cases[] = {
        // Kind 3 has a hole on its -x face, kind 2 none.
        {"through a hole", "red", "3", "reset", "", true, false},
        {"closed face", "red", "2", "reset", "", false, true},
        {"other colour", "blue", "3", "reset", "", false, true},
        {"held piece", "red", "3", "Untagged", "yes", false, true},
        {"obstacle", "red", nullptr, "floar", "yes", false, true},
        {"obstacle, effects off", "red", nullptr, "floar", "no", false, false},
        {"closed face, effects off", "red", "2", "reset", "no", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        board.world.Store().SetString(game::key::Effects, c.effects);
        game::Emitter* laser = nullptr;
        game::RelayBlock* block = nullptr;
        board.harness.Build([&](engine::World& w) {
            laser = &beamtest::PlaceEmitter(w, Cell(0, 0), "up", "red");
            // Without a kind, block stays null and the checks on its face are skipped.
            if (!c.kind) {
                beamtest::Obstacle(w, Cell(2, 0), c.tag);
            } else {
                block = &beamtest::PlaceRelayBlock(w, c.kind, c.blockColour, Cell(2, 0));
                // Replaces the tag the block was placed with. The "held piece" row has the right
                // colour and an open hole, so its tag alone keeps it dark.
                block->Owner().SetTag(c.tag);
            }
            // Gives the beam of a lit block something to end on.
            beamtest::Obstacle(w, Cell(4, 0));
        });
        board.Settle();

        // The same in every row: even when the block is lit, the emitter's own line stops at the
        // near face and the block draws the rest.
        const glm::vec3 face = Cell(2 - beamtest::kHalf, 0);
        EXPECT_TRUE(beamtest::Near(laser->beamLine->GetPosition(1), face));
        EXPECT_TRUE(beamtest::Near(laser->hit.point, face));
        EXPECT_EQ(laser->sparks->ActiveSelf(), c.sparksShown);
        if (!c.lit) {
            // Checked with effects off too, so hidden sparks must still be moved to the end of the
            // beam.
            EXPECT_TRUE(beamtest::Near(laser->sparks->Position(), face))
                << "sparks wait where the beam stops";
        }
        if (block) {
            EXPECT_EQ(Drawn(beamtest::FaceLine(*block, "up")), c.lit);
        }
    }
}

TEST(BeamFlow, ScrollsTheBeamTextureOnlyWhileEffectsAreOn) {
    Board board;
    game::Emitter* laser = nullptr;
    board.harness.Build([&](engine::World& w) {
        laser = &beamtest::PlaceEmitter(w, Cell(0, 0), "up", "red");
        beamtest::Obstacle(w, Cell(2, 0));
    });
    board.Settle();
    auto* flow = laser->Owner().GetComponent<game::BeamFlow>();
    // Two different speeds, so that swapped axes would show.
    flow->speedX = 2.0f;
    flow->speedY = 0.5f;
    board.Step(30);
    const float t = static_cast<float>(board.world.Time());
    // The offset is speed times total game time, not a sum built up frame by frame.
    EXPECT_EQ(flow->material->TextureOffset(), glm::vec2(2.0f * t, 0.5f * t));
    // The flow must scroll the very material the line draws with, or the movement would not be
    // seen.
    EXPECT_EQ(flow->material.get(), laser->beamLine->sharedMaterial.get());

    board.world.Store().SetString(game::key::Effects, "no");
    board.Step(30);
    // Compared with the old t although 30 more frames have passed.
    EXPECT_EQ(flow->material->TextureOffset(), glm::vec2(2.0f * t, 0.5f * t)) << "stands still";

    board.world.Store().SetString(game::key::Effects, "yes");
    board.Step(1);
    const float now = static_cast<float>(board.world.Time());
    // The offset jumps to the present time, skipping the pause, rather than going on from where it
    // stopped.
    EXPECT_EQ(flow->material->TextureOffset(), glm::vec2(2.0f * now, 0.5f * now))
        << "takes up game time again at once";
}

TEST(Emitter, ABeamFreedOfAnObstacleReachesFurtherInTheNextFrame) {
    Board board;
    game::Emitter* laser = nullptr;
    engine::SceneObject* near = nullptr;
    board.harness.Build([&](engine::World& w) {
        laser = &beamtest::PlaceEmitter(w, Cell(0, 0), "up", "red");
        near = &beamtest::Obstacle(w, Cell(2, 0));
        beamtest::Obstacle(w, Cell(5, 0));
    });
    board.Settle();
    EXPECT_FLOAT_EQ(laser->beamLine->GetPosition(1).x, 2 - beamtest::kHalf);
    // Moves the nearer wall three cells aside, which leaves the one at cell 5 as the next thing in
    // the row.
    near->SetPosition(Cell(2, 3));
    // A single step is enough only because the emitter casts afresh each frame; line and sparks
    // must both arrive in it.
    board.Step(1);
    EXPECT_FLOAT_EQ(laser->beamLine->GetPosition(1).x, 5 - beamtest::kHalf);
    EXPECT_FLOAT_EQ(laser->sparks->Position().x, 5 - beamtest::kHalf);
}

} // namespace
