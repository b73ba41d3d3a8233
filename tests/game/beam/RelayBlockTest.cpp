#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/world/Directions.h"
#include "game/world/StoreKeys.h"
#include "tests/support/BeamLevel.h"

namespace {

using beamtest::Board;
using beamtest::Cell;
using beamtest::Drawn;
using beamtest::FaceLine;
using beamtest::FaceSpark;
using beamtest::Holes;
using beamtest::Outputs;

const std::vector<std::string_view> kWords = {"up", "down", "left", "right"};

// An emitter at the origin sends "up" (+x) into a block at x = 2, which has walls one cell away
// on every side but the one it is fed from. Kind 2 is turned to take the beam in.
TEST(RelayBlock, SendsOutOfEveryHoleButTheOneTheBeamCameInBy) {
    struct Case {
        const char* kind;
        int turn;
        std::vector<std::string_view> sending;
    };
    for (const Case& c :
         {Case{"2", 270, {"left"}}, Case{"3", 0, {"up", "left"}}, Case{"4", 0, {"up", "left", "right"}}}) {
        SCOPED_TRACE(c.kind);
        Board board;
        game::RelayBlock* block = nullptr;
        board.harness.Build([&](engine::World& w) {
            beamtest::PlaceEmitter(w, Cell(0, 0), "up", "green");
            block = &beamtest::PlaceRelayBlock(w, c.kind, "green", Cell(2, 0), c.turn);
            beamtest::Obstacle(w, Cell(4, 0));
            beamtest::Obstacle(w, Cell(2, 2));
            beamtest::Obstacle(w, Cell(2, -2));
        });
        board.Settle();
        for (std::string_view travel : kWords) {
            const bool sends = std::find(c.sending.begin(), c.sending.end(), travel) != c.sending.end();
            if (!FaceLine(*block, travel)) continue; // no hole on that face
            EXPECT_EQ(Drawn(FaceLine(*block, travel)), sends) << travel;
            EXPECT_EQ(FaceSpark(*block, travel)->ActiveSelf(), sends) << travel;
        }
        // Each beam runs from its face to the wall two cells on.
        for (std::string_view travel : c.sending) {
            const glm::vec3 axis = *game::TravelAxis(travel);
            const engine::LineRenderer* out = FaceLine(*block, travel);
            ASSERT_NE(out, nullptr) << travel;
            EXPECT_TRUE(beamtest::Near(out->GetPosition(0), Cell(2, 0) + beamtest::kHalf * axis)) << travel;
            EXPECT_TRUE(beamtest::Near(out->GetPosition(1), Cell(2, 0) + (2 - beamtest::kHalf) * axis))
                << travel;
        }
    }
}

// A block lit by the emitter feeds a second block; what the second one does with the beam.
TEST(RelayBlock, ABlockHandsOnOnlyThroughAHoleOfItsColour) {
    struct Case {
        const char* what;
        const char* colour;
        const char* kind; // kind 3 has a hole on its -x face, kind 2 none
        const char* effects;
        bool lit;
        bool sparksShown;
    };
    const Case cases[] = {
        {"through a hole", "red", "3", "", true, false},
        {"closed face", "red", "2", "", false, true},
        {"closed face, effects off", "red", "2", "no", false, false},
        {"other colour", "yellow", "3", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        board.world.Store().SetString(game::key::Effects, c.effects);
        game::RelayBlock* first = nullptr;
        game::RelayBlock* second = nullptr;
        board.harness.Build([&](engine::World& w) {
            beamtest::PlaceEmitter(w, Cell(0, 0), "up", "red");
            first = &beamtest::PlaceRelayBlock(w, "3", "red", Cell(2, 0));
            second = &beamtest::PlaceRelayBlock(w, c.kind, c.colour, Cell(4, 0));
            beamtest::Obstacle(w, Cell(6, 0));
            beamtest::Obstacle(w, Cell(4, 2));
            beamtest::Obstacle(w, Cell(4, -2));
        });
        board.Settle();
        engine::SceneObject* spark = FaceSpark(*first, "up");
        EXPECT_EQ(spark->ActiveSelf(), c.sparksShown);
        EXPECT_TRUE(beamtest::Near(spark->Position(), Cell(4 - beamtest::kHalf, 0)));
        bool anyDrawn = false;
        for (const game::BeamFace& face : second->faces)
            anyDrawn = anyDrawn || Drawn(face.line.Get());
        EXPECT_EQ(anyDrawn, c.lit);
    }
}

// Emitter -> block -> block -> wall; the feed is cut in one of two ways.
TEST(RelayBlock, GoesDarkWithEverythingAfterItATenthOfASecondAfterItsFeedIsCut) {
    struct Case {
        const char* how;
        bool holdTheBlock; // the mover tags a held piece "Untagged"
    };
    for (const Case& c : {Case{"a wall moves into the beam", false}, Case{"the block is picked up", true}}) {
        SCOPED_TRACE(c.how);
        Board board;
        game::RelayBlock* first = nullptr;
        game::RelayBlock* second = nullptr;
        engine::SceneObject* wall = nullptr;
        board.harness.Build([&](engine::World& w) {
            beamtest::PlaceEmitter(w, Cell(0, 0), "up", "blue");
            wall = &beamtest::Obstacle(w, Cell(1, 3));
            first = &beamtest::PlaceRelayBlock(w, "3", "blue", Cell(2, 0));
            second = &beamtest::PlaceRelayBlock(w, "3", "blue", Cell(4, 0));
            beamtest::Obstacle(w, Cell(6, 0));
        });
        board.Settle();
        // The first block's sparks go out where its beam enters the second; the last ones show.
        auto lit = [&] {
            return Drawn(FaceLine(*first, "up")) && Drawn(FaceLine(*second, "up")) &&
                   FaceSpark(*second, "up")->ActiveSelf();
        };
        ASSERT_TRUE(lit());

        if (c.holdTheBlock)
            first->Owner().SetTag("Untagged");
        else
            wall->SetPosition(Cell(1, 0));
        board.Step(5);
        EXPECT_TRUE(lit()) << "not before a tenth of a second";
        board.Step(3); // 0.1 s and a frame after the first frame without the feed
        for (const game::RelayBlock* block : {first, second}) {
            for (const game::BeamFace& face : block->faces) {
                EXPECT_EQ(face.line->GetPosition(0), glm::vec3(0.0f));
                EXPECT_EQ(face.line->GetPosition(1), glm::vec3(0.0f));
                EXPECT_FALSE(face.spark->ActiveSelf());
            }
        }
    }
}

// A chain of three blocks: the first is re-lit every frame, the others every other frame; no beam
// may go out for a single frame, whatever order the per-frame steps run in, and the sparks at the
// wall keep showing.
TEST(RelayBlock, ABlockFedByABlockNeverFlickers) {
    for (std::uint64_t seed : {0ull, 1ull, 2ull, 3ull, 4ull, 5ull}) {
        SCOPED_TRACE(seed);
        Board board;
        std::vector<game::RelayBlock*> chain;
        board.harness.Build([&](engine::World& w) {
            beamtest::PlaceEmitter(w, Cell(0, 0), "up", "yellow");
            for (int x : {2, 4, 6})
                chain.push_back(&beamtest::PlaceRelayBlock(w, "3", "yellow", Cell(x, 0)));
            beamtest::Obstacle(w, Cell(8, 0));
        });
        if (seed) board.world.ShuffleSteps(seed);
        board.Settle();
        int darkFrames = 0;
        for (int frame = 0; frame < 120; ++frame) {
            board.Step();
            for (const game::RelayBlock* block : chain)
                if (!Drawn(FaceLine(*block, "up"))) ++darkFrames;
            if (!FaceSpark(*chain.back(), "up")->ActiveSelf()) ++darkFrames;
        }
        EXPECT_EQ(darkFrames, 0);
    }
}

TEST(RelayBlock, QuarterTurnsRenameHolesAndOutputsTogether) {
    Board board;
    game::RelayBlock* block = nullptr;
    board.harness.Build(
        [&](engine::World& w) { block = &beamtest::PlaceRelayBlock(w, "4", "red", Cell(0, 0)); });
    const std::vector<std::string> holes = Holes(*block);
    const std::vector<std::string> outputs = Outputs(*block);
    ASSERT_EQ(holes, (std::vector<std::string>{"down", "right", "up", "left"}));

    block->TurnHolesForward();
    EXPECT_EQ(Holes(*block), (std::vector<std::string>{"right", "up", "left", "down"}));
    EXPECT_EQ(Outputs(*block), (std::vector<std::string>{"left", "down", "right", "up"}));
    block->TurnHolesBack();
    EXPECT_EQ(Holes(*block), holes);
    EXPECT_EQ(Outputs(*block), outputs);
    block->TurnHolesBack();
    EXPECT_EQ(Holes(*block), (std::vector<std::string>{"left", "down", "right", "up"}));
    for (int i = 0; i < 3; ++i)
        block->TurnHolesBack();
    EXPECT_EQ(Holes(*block), holes);
    for (int i = 0; i < 4; ++i)
        block->TurnHolesForward();
    EXPECT_EQ(Holes(*block), holes);
    EXPECT_EQ(Outputs(*block), outputs);

    block->faces[1].hole = engine::Name("");
    block->TurnHolesForward();
    EXPECT_EQ(block->faces[1].hole.Text(), "") << "a word outside the four stays";
    EXPECT_EQ(block->faces[1].output.Text(), "left");
}

// The renamed words are the ones the block would measure if it really stood turned: forward
// for a quarter turn that carries +x into +z, back for the other way.
TEST(RelayBlock, RenamingAgreesWithMeasuringTheTurnedBlock) {
    struct Case {
        bool forward;
        float yawDegrees;
    };
    for (const Case& c : {Case{true, -90.0f}, Case{false, 90.0f}}) {
        SCOPED_TRACE(c.forward ? "forward" : "back");
        Board board;
        game::RelayBlock* block = nullptr;
        board.harness.Build(
            [&](engine::World& w) { block = &beamtest::PlaceRelayBlock(w, "3", "red", Cell(3, 1)); });
        if (c.forward)
            block->TurnHolesForward();
        else
            block->TurnHolesBack();
        block->Owner().SetRotation(beamtest::Turned(block->Owner(), c.yawDegrees));
        const std::vector<std::string> renamedHoles = Holes(*block);
        const std::vector<std::string> renamedOutputs = Outputs(*block);
        block->SetHolesAndDirection();
        EXPECT_EQ(Holes(*block), renamedHoles);
        EXPECT_EQ(Outputs(*block), renamedOutputs);
    }
}

// A launch point that lies off the block on both axes, or on neither, names no hole, and the
// faces after it keep their own words rather than taking their neighbours'.
TEST(RelayBlock, ALaunchPointOnNoSingleAxisNamesNoFace) {
    for (const glm::vec3 offset : {glm::vec3(beamtest::kHalf, 0.0f, beamtest::kHalf), glm::vec3(0.0f)}) {
        SCOPED_TRACE(offset.x);
        Board board;
        game::RelayBlock* block = nullptr;
        board.harness.Build(
            [&](engine::World& w) { block = &beamtest::PlaceRelayBlock(w, "4", "red", Cell(0, 0)); });
        block->faces[0].launch->SetPosition(Cell(0, 0) + offset);
        block->SetHolesAndDirection();
        EXPECT_EQ(Holes(*block), (std::vector<std::string>{"", "right", "up", "left"}));
        EXPECT_EQ(Outputs(*block), (std::vector<std::string>{"", "left", "down", "right"}));
    }
}

} // namespace

namespace {

// A red block taken from the pool and placed as the spawner places it, fed by a red emitter,
// with a wall behind it.
struct SwapBoard : beamtest::LevelBoard {
    engine::SceneObject* redTemplate = nullptr;
    engine::SceneObject* blueTemplate = nullptr;
    game::Emitter* laser = nullptr;
    engine::SceneObject* wall = nullptr;
    game::RelayBlock* red = nullptr;

    SwapBoard() {
        harness.Build([&](engine::World& w) {
            redTemplate = &beamtest::RelayTemplate(w, "4", "red");
            blueTemplate = &beamtest::RelayTemplate(w, "4", "blue");
            beamtest::PlaceLevelController(w, *this, {redTemplate, blueTemplate});
            laser = &beamtest::PlaceEmitter(w, Cell(0, 0), "up", "red");
            wall = &beamtest::Obstacle(w, Cell(4, 0));
        });
        red = game::ObjectPool::Spawn(*redTemplate, Cell(2, 0), redTemplate->Rotation())
                  .GetComponent<game::RelayBlock>();
        red->SetHolesAndDirection();
    }

    game::RelayBlock* Blue() const {
        game::RelayBlock* found = nullptr;
        world.ForEachObject([&](engine::SceneObject& object) {
            auto* block = object.GetComponent<game::RelayBlock>();
            if (block && object.ActiveInHierarchy() && block->colour == "blue") found = block;
        });
        return found;
    }
};

TEST(RelayBlock, SwapsColourThroughADissolveWithTwoClipsKeepingItsTurnedHoles) {
    SwapBoard board;
    board.Settle();
    // A rotate button turns the block a quarter forward and renames its holes.
    board.red->TurnHolesForward();
    board.red->Owner().SetRotation(beamtest::Turned(board.red->Owner(), -90.0f));
    const std::vector<std::string> turned = Holes(*board.red);
    const std::vector<std::string> turnedOutputs = Outputs(*board.red);

    board.red->replacement = *board.blueTemplate;
    board.red->DissolveIntoReplacement();
    EXPECT_EQ(board.ChangeClips(), 1);
    EXPECT_EQ(board.Plays("never"), 0) << "the last clip of the list is never picked";
    const double start = board.world.Time();
    board.Step(2);
    EXPECT_EQ(board.laser->hit.object.Get(), board.wall) << "the beam passes the dissolving block";

    ASSERT_TRUE(board.harness.StepUntil([&] { return !board.red->Owner().ActiveSelf(); }, 200));
    EXPECT_NEAR(board.world.Time() - start, 1.2, 0.05) << "dissolving out";
    EXPECT_EQ(board.ChangeClips(), 2);
    game::RelayBlock* blue = board.Blue();
    ASSERT_NE(blue, nullptr);
    EXPECT_TRUE(board.red->collider->Enabled()) << "back in the pool whole";
    EXPECT_FALSE(blue->collider->Enabled());
    EXPECT_TRUE(beamtest::Near(blue->Owner().Position(), Cell(2, 0)));
    EXPECT_EQ(blue->Owner().Rotation(), board.red->Owner().Rotation());
    EXPECT_EQ(Holes(*blue), turned);
    EXPECT_EQ(Outputs(*blue), turnedOutputs);

    ASSERT_TRUE(board.harness.StepUntil([&] { return blue->collider->Enabled(); }, 200));
    EXPECT_NEAR(board.world.Time() - start, 2.4, 0.1) << "dissolving out and in";
    EXPECT_LE(blue->dissolveAmount, 0.0f);
    EXPECT_EQ(blue->renderer->GetMaterial().GetFloat("_DisintegrateAmount"), blue->dissolveAmount);
    EXPECT_EQ(blue->renderer->GetMaterial().GetColor("_DissolveColor"), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(board.ChangeClips(), 2);
    board.Step(1);
    EXPECT_EQ(board.laser->hit.object.Get(), &blue->Owner()) << "the replacement stops beams again";
}

} // namespace
