#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/BeamLevel.h"

namespace {

using beamtest::Board;
using beamtest::Cell;
using beamtest::Drawn;

// The main end at the origin takes beams travelling "up"; emitters come at it from each side.
// Its second end (kind 1, turned to send "up") stands off the board's middle and sends into a
// wall.
TEST(Portal, TakesABeamOnlyFromItsOneDirection) {
    struct Case {
        const char* travel;
        glm::vec3 emitterAt;
        bool lit;
    };
    const Case cases[] = {
        {"up", Cell(-2, 0), true},
        {"down", Cell(2, 0), false},
        {"left", Cell(0, -2), false},
        {"right", Cell(0, 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.travel);
        Board board;
        game::Emitter* laser = nullptr;
        game::Portal* portal = nullptr;
        board.harness.Build([&](engine::World& w) {
            laser = &beamtest::PlaceEmitter(w, c.emitterAt, c.travel, "blue");
            portal = &beamtest::PlacePortalPair(w, "1", "blue", Cell(0, 0), "up", Cell(5, 5), 90);
            beamtest::Obstacle(w, Cell(7, 5));
        });
        board.Settle();
        int litFrames = 0;
        int sparkFrames = 0;
        for (int frame = 0; frame < 10; ++frame) {
            board.Step();
            litFrames += portal->lit;
            sparkFrames += laser->sparks->ActiveSelf();
        }
        EXPECT_EQ(Drawn(portal->faces[0].line.Get()), c.lit);
        EXPECT_EQ(portal->faces[0].spark->ActiveSelf(), c.lit);
        // A lit portal refuses the beam until its lighting has run out, so the emitter's sparks
        // show at the main end every other frame.
        EXPECT_EQ(litFrames, c.lit ? 5 : 0);
        EXPECT_EQ(sparkFrames, c.lit ? 5 : 10);
    }
}

// The second end stands behind the main end and sends its beam into it, travelling the way the
// main end accepts: the portal must not feed itself, so the exit's sparks show at its main end.
TEST(Portal, ItsOwnExitBeamStopsAtItsMainEnd) {
    Board board;
    game::Portal* portal = nullptr;
    engine::SceneObject* wall = nullptr;
    board.harness.Build([&](engine::World& w) {
        beamtest::PlaceEmitter(w, Cell(-3, 0.3f), "up", "green");
        portal = &beamtest::PlacePortalPair(w, "1", "green", Cell(0, 0), "up", Cell(-2, -0.3f), 90);
        wall = &beamtest::Obstacle(w, Cell(-1, 3));
    });
    board.Settle();
    engine::SceneObject* exitSpark = portal->faces[0].spark.Get();
    EXPECT_TRUE(Drawn(portal->faces[0].line.Get()));
    EXPECT_TRUE(exitSpark->ActiveSelf());
    EXPECT_TRUE(beamtest::Near(exitSpark->Position(), Cell(-beamtest::kHalf, -0.3f)));

    // Once the feed is cut the portal goes dark: its own beam never kept it lit.
    wall->SetPosition(Cell(-1, 0.3f));
    board.Step(8);
    EXPECT_FALSE(Drawn(portal->faces[0].line.Get()));
    EXPECT_FALSE(exitSpark->ActiveSelf());
}

// A beam leaving a portal lights what it strikes by the lit piece's rules, and any second end
// stops a beam.
TEST(Portal, SendsToABlockAndIsStoppedBySecondEnds) {
    Board board;
    game::RelayBlock* block = nullptr;
    game::Portal* portal = nullptr;
    game::Portal* other = nullptr;
    board.harness.Build([&](engine::World& w) {
        beamtest::PlaceEmitter(w, Cell(-2, 0), "up", "red");
        portal = &beamtest::PlacePortalPair(w, "2a", "red", Cell(0, 0), "up", Cell(0, 4));
        block = &beamtest::PlaceRelayBlock(w, "3", "red", Cell(2, 4));
        beamtest::Obstacle(w, Cell(4, 4));
        other = &beamtest::PlacePortalPair(w, "1", "red", Cell(9, 9), "right", Cell(0, 6), 270);
        beamtest::Obstacle(w, Cell(-2, 6));
    });
    board.Settle();
    EXPECT_TRUE(Drawn(beamtest::FaceLine(*block, "up")));
    EXPECT_TRUE(beamtest::FaceSpark(*portal, "left")->ActiveSelf());
    EXPECT_FALSE(other->lit);
    EXPECT_FALSE(Drawn(other->faces[0].line.Get()));
}

TEST(Portal, TurningAnEndRenamesOnlyItsOwnWords) {
    Board board;
    game::Portal* portal = nullptr;
    board.harness.Build([&](engine::World& w) {
        portal = &beamtest::PlacePortalPair(w, "2a", "yellow", Cell(0, 0), "up", Cell(3, 0));
    });
    const std::vector<std::string> holes = beamtest::Holes(*portal);
    ASSERT_EQ(holes, (std::vector<std::string>{"right", "down"}));

    portal->TurnMainEndForward();
    EXPECT_EQ(portal->entryDirection, "left");
    EXPECT_EQ(beamtest::Outputs(*portal), (std::vector<std::string>{"left", "up"}));
    portal->TurnMainEndBack();
    EXPECT_EQ(portal->entryDirection, "up");

    portal->TurnSecondEndBack();
    EXPECT_EQ(beamtest::Outputs(*portal), (std::vector<std::string>{"up", "right"}));
    EXPECT_EQ(beamtest::Holes(*portal), holes);
    EXPECT_EQ(portal->entryDirection, "up");
    portal->TurnSecondEndForward();
    EXPECT_EQ(beamtest::Outputs(*portal), (std::vector<std::string>{"left", "up"}));

    portal->entryDirection = "";
    portal->TurnMainEndForward();
    EXPECT_EQ(portal->entryDirection, "");
}

} // namespace

namespace {

// A red portal from the pool, its second end moved away and turned, swapped for a blue one.
TEST(Portal, SwapKeepsTheSecondEndWhereItStoodAndTakesTheGivenSide) {
    beamtest::LevelBoard board;
    engine::SceneObject* redTemplate = nullptr;
    engine::SceneObject* blueTemplate = nullptr;
    game::Emitter* laser = nullptr;
    engine::SceneObject* wall = nullptr;
    board.harness.Build([&](engine::World& w) {
        redTemplate = &beamtest::PortalTemplate(w, "2a", "red");
        blueTemplate = &beamtest::PortalTemplate(w, "2a", "blue");
        beamtest::PlaceLevelController(w, board, {redTemplate, blueTemplate});
        laser = &beamtest::PlaceEmitter(w, Cell(-2, 0), "up", "red");
        wall = &beamtest::Obstacle(w, Cell(3, 0));
    });
    auto* red = game::ObjectPool::Spawn(*redTemplate, Cell(0, 0), redTemplate->Rotation())
                    .GetComponent<game::Portal>();
    engine::SceneObject& secondEnd = *red->secondEnd;
    secondEnd.SetPosition(Cell(5, 6));
    secondEnd.SetRotation(beamtest::Turned(secondEnd, 90.0f));
    red->SetHolesAndDirection();
    red->TurnSecondEndForward();
    const std::vector<std::string> outputs = beamtest::Outputs(*red);
    board.Settle();

    red->replacement = *blueTemplate;
    red->DissolveIntoReplacement("left");
    const double start = board.world.Time();
    board.Step(2);
    EXPECT_FALSE(red->collider->Enabled());
    EXPECT_FALSE(red->secondCollider->Enabled());
    EXPECT_EQ(laser->hit.object.Get(), wall) << "the beam passes the dissolving main end";

    ASSERT_TRUE(board.harness.StepUntil([&] { return !red->Owner().ActiveSelf(); }, 200));
    game::Portal* blue = nullptr;
    board.world.ForEachObject([&](engine::SceneObject& object) {
        auto* portal = object.GetComponent<game::Portal>();
        if (portal && object.ActiveInHierarchy() && portal->colour == "blue") blue = portal;
    });
    ASSERT_NE(blue, nullptr);
    EXPECT_TRUE(beamtest::Near(blue->secondEnd->Position(), Cell(5, 6)));
    EXPECT_EQ(blue->secondEnd->Rotation(), secondEnd.Rotation());
    EXPECT_EQ(blue->entryDirection, "left");
    EXPECT_EQ(beamtest::Outputs(*blue), outputs);
    EXPECT_FALSE(blue->collider->Enabled());
    EXPECT_FALSE(blue->secondCollider->Enabled());

    ASSERT_TRUE(board.harness.StepUntil(
        [&] { return blue->collider->Enabled() && blue->secondCollider->Enabled(); }, 200));
    EXPECT_NEAR(board.world.Time() - start, 2.4, 0.1);
    EXPECT_EQ(board.ChangeClips(), 2);
    EXPECT_EQ(blue->secondRenderer->GetMaterial().GetFloat("_DisintegrateAmount"), blue->dissolveAmount);
}

} // namespace
