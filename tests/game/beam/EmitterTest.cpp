#include <gtest/gtest.h>

#include "game/world/StoreKeys.h"
#include "tests/support/BeamFixtures.h"

namespace {

using beamtest::Board;
using beamtest::Cell;
using beamtest::Drawn;

constexpr int kWarmUp = 8; // the emitter's 0.1 s start, and a frame to spare

TEST(Emitter, StartsCastingAfterATenthOfASecondAndSpinsItsDecoration) {
    Board board;
    game::Emitter* laser = nullptr;
    game::RelayBlock* block = nullptr;
    board.harness.Build([&](engine::World& w) {
        laser = &beamtest::PlaceEmitter(w, Cell(0, 0), "up", "red");
        block = &beamtest::PlaceRelayBlock(w, "2", "red", Cell(2, 0));
        beamtest::Obstacle(w, Cell(4, 0));
    });
    engine::SceneObject& crystal = laser->Owner().Child(2);
    board.Step(5);
    EXPECT_FALSE(laser->isReady);
    EXPECT_FALSE(Drawn(laser->startLaserLine.Get()));
    EXPECT_FALSE(block->lit);
    EXPECT_FALSE(Drawn(beamtest::FaceLine(*block, "up")));
    const glm::quat still = crystal.LocalRotation();

    board.Step(2);
    ASSERT_TRUE(laser->isReady);
    EXPECT_EQ(laser->direction_output, "up");
    board.Step(3);
    EXPECT_TRUE(Drawn(laser->startLaserLine.Get()));
    EXPECT_TRUE(Drawn(beamtest::FaceLine(*block, "up")));
    EXPECT_NE(crystal.LocalRotation(), still);
    EXPECT_TRUE(beamtest::Near(crystal.LocalRotation() * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)))
        << "turns about its own forward axis";
}

// One emitter aimed at one piece: what lights, where the line ends and whether sparks show.
TEST(Emitter, DispatchesOnWhatItStrikes) {
    struct Case {
        const char* what;
        const char* blockColour;
        std::initializer_list<std::string_view> faces; // of the struck block; empty: a plain box
        const char* tag;
        const char* effects;
        bool lit;
        bool sparksShown;
    };
    const Case cases[] = {
        {"through a hole", "red", {"up", "down"}, "reset", "", true, false},
        {"closed face", "red", {"left", "right"}, "reset", "", false, true},
        {"other colour", "blue", {"up", "down"}, "reset", "", false, true},
        {"held piece", "red", {"up", "down"}, "Untagged", "yes", false, true},
        {"obstacle", "red", {}, "floar", "yes", false, true},
        {"obstacle, effects off", "red", {}, "floar", "no", false, false},
        {"closed face, effects off", "red", {"left", "right"}, "reset", "no", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        board.world.Store().SetString(game::key::Effects, c.effects);
        game::Emitter* laser = nullptr;
        game::RelayBlock* block = nullptr;
        board.harness.Build([&](engine::World& w) {
            laser = &beamtest::PlaceEmitter(w, Cell(0, 0), "up", "red");
            if (c.faces.size() == 0) {
                beamtest::Obstacle(w, Cell(2, 0), c.tag);
            } else {
                block = &beamtest::PlaceRelayBlock(w, "2", c.blockColour, Cell(2, 0), c.faces);
                block->Owner().SetTag(c.tag);
            }
            beamtest::Obstacle(w, Cell(4, 0));
        });
        board.Step(kWarmUp);

        const glm::vec3 face = Cell(2 - beamtest::kHalf, 0);
        EXPECT_TRUE(beamtest::Near(laser->startLaserLine->GetPosition(1), face));
        EXPECT_TRUE(beamtest::Near(laser->hit.point, face));
        EXPECT_EQ(laser->sparks->ActiveSelf(), c.sparksShown);
        if (!c.lit) {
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
    board.harness.Build(
        [&](engine::World& w) { laser = &beamtest::PlaceEmitter(w, Cell(0, 0), "up", "red"); });
    auto* flow = laser->Owner().GetComponent<game::BeamFlow>();
    flow->speedX = 2.0f;
    flow->speedY = 0.5f;
    board.Step(30);
    const float t = static_cast<float>(board.world.Time());
    EXPECT_EQ(flow->material->TextureOffset(), glm::vec2(2.0f * t, 0.5f * t));
    EXPECT_EQ(flow->material.get(), laser->startLaserLine->sharedMaterial.get());

    board.world.Store().SetString(game::key::Effects, "no");
    board.Step(30);
    EXPECT_EQ(flow->material->TextureOffset(), glm::vec2(2.0f * t, 0.5f * t)) << "stands still";

    board.world.Store().SetString(game::key::Effects, "yes");
    board.Step(1);
    const float now = static_cast<float>(board.world.Time());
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
    board.Step(kWarmUp);
    EXPECT_FLOAT_EQ(laser->startLaserLine->GetPosition(1).x, 2 - beamtest::kHalf);
    near->SetPosition(Cell(2, 3));
    board.Step(1);
    EXPECT_FLOAT_EQ(laser->startLaserLine->GetPosition(1).x, 5 - beamtest::kHalf);
    EXPECT_FLOAT_EQ(laser->sparks->Position().x, 5 - beamtest::kHalf);
}

} // namespace
