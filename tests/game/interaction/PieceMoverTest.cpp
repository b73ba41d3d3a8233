#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/PieceCatalogue.h"
#include "game/world/StoreKeys.h"
#include "game/world/Tags.h"
#include "tests/game/interaction/PlayBoard.h"

namespace {

using playtest::Floor;
using playtest::PlayBoard;
using playtest::Rim;
using playtest::Spot;

bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::length(a - b) < 1e-3f;
}

// A three-by-three floor with a relay block in the middle, a portal whose main end stands at
// (-1, -1) and second end at (1, -1), a second block at (0, 1) and a target at (-1, 0).
struct Board : PlayBoard {
    game::PieceMover* mover = nullptr;
    game::RelayBlock* block = nullptr;
    game::RelayBlock* other = nullptr;
    game::Portal* portal = nullptr;
    engine::SceneObject* target = nullptr;
    std::vector<game::FloorDetector*> cells;

    Board() {
        harness.Build([&](engine::World& w) {
            mover = &Level(w);
            for (int col = -1; col <= 1; ++col)
                for (int row = -1; row <= 1; ++row)
                    if (!(col == -1 && row == 0)) cells.push_back(&playtest::FloorCell(w, col, row));
            block = &beamtest::PlaceRelayBlock(w, "2", "red", Spot(0, 0));
            other = &beamtest::PlaceRelayBlock(w, "2", "green", Spot(0, 1));
            portal = &beamtest::PlacePortalPair(w, "1", "blue", Spot(-1, -1), "up", Spot(1, -1));
            target = &beamtest::PlaceTarget(w, Spot(-1, 0), "red").Owner();
        });
    }
    engine::SceneObject& SecondEnd() const { return *portal->secondEnd; }
    game::FloorDetector& CellAt(int col, int row) const {
        for (game::FloorDetector* cell : cells)
            if (Near(cell->Owner().Position(), Floor(col, row))) return *cell;
        throw std::logic_error("no such cell");
    }
};

TEST(PieceMover, IgnoresThePointerDuringTheReadyDelay) {
    Board board;
    EXPECT_EQ(board.world.Store().GetString(game::key::Ready), "");
    board.Drag(Spot(0, 0), Floor(1, 0));
    board.harness.Step(80); // 1.38 s in all
    EXPECT_TRUE(Near(board.block->Owner().Position(), Spot(0, 0)));
    EXPECT_EQ(board.Plays("ghost_up"), 0);
    EXPECT_NE(board.world.Store().GetString(game::key::Ready), "yes");

    board.harness.Step(20);
    EXPECT_EQ(board.world.Store().GetString(game::key::Ready), "yes");
    board.Drag(Spot(0, 0), Floor(1, 0));
    EXPECT_TRUE(Near(board.block->Owner().Position(), Spot(1, 0)));
}

TEST(PieceMover, PickingUpAndLettingGoOnThePieceLeavesItAsItWas) {
    Board board;
    board.WaitReady();
    board.Press(Spot(0, 0));
    board.Release(Spot(0, 0));
    EXPECT_EQ(board.Plays("ghost_up"), 1);
    EXPECT_EQ(board.Plays("ghost_down"), 0);
    EXPECT_TRUE(Near(board.block->Owner().Position(), Spot(0, 0)));
    EXPECT_EQ(board.block->Owner().Tag(), game::tag::RelayBlock);
    EXPECT_FALSE(board.Marker("Ghost")->ActiveSelf());
}

// Aiming first at the free cell (1, 0) shows the markers there and takes the piece's tag; the
// drop is then refused wherever the pointer is let go, and the hold ends with the piece, its tag
// and its portal link as they were.
TEST(PieceMover, RefusedDropsLeaveThePieceAsItWas) {
    struct Case {
        const char* what;
        glm::vec3 releaseAt;
    };
    const Case cases[] = {
        {"its own cell", Rim(0, 0)},
        {"an occupied cell", Rim(0, 1)},
        {"a target", Spot(-1, 0)},
        {"nothing", Floor(6, 0)},
    };
    for (bool mainEnd : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (mainEnd ? ", main end" : ", block"));
            Board board;
            board.WaitReady();
            engine::SceneObject& held = mainEnd ? board.portal->Owner() : board.block->Owner();
            const glm::vec3 from = held.Position();
            const glm::vec3 second = board.SecondEnd().Position();
            const std::string tag = held.Tag();

            board.Press(from);
            board.MoveTo(Floor(1, 0));
            EXPECT_EQ(held.Tag(), game::tag::Untagged);
            EXPECT_TRUE(board.Marker("Ghost")->ActiveSelf());
            EXPECT_EQ(board.SecondEnd().Parent() == nullptr, mainEnd);
            board.MoveTo(c.releaseAt);
            // Over anything but a free landing place the marker stays where it last was.
            EXPECT_TRUE(Near(board.Marker("Ghost")->Position(), Floor(1, 0) + glm::vec3(0, 1.25f, 0)));
            EXPECT_TRUE(Near(board.Marker("Ghost_start")->Position(), glm::vec3(from.x, 1.25f, from.z)));
            board.Release(c.releaseAt);

            EXPECT_TRUE(Near(held.Position(), from));
            EXPECT_EQ(held.Tag(), tag);
            EXPECT_EQ(board.SecondEnd().Parent(), &board.portal->Owner());
            EXPECT_TRUE(Near(board.SecondEnd().Position(), second));
            EXPECT_FALSE(board.Marker("Ghost")->ActiveSelf());
            EXPECT_FALSE(board.Marker("Ghost_start")->ActiveSelf());
            EXPECT_EQ(board.Plays("ghost_down"), 0);
        }
    }
}

// Each end of a portal moves alone; a dropped piece rests centred at the pieces' height and the
// places it left and reached know it a frame later. Every hold starts afresh after the last.
TEST(PieceMover, DropsMoveOnePieceOntoAFreePlace) {
    Board board;
    board.WaitReady();
    engine::SceneObject& mainEnd = board.portal->Owner();
    engine::SceneObject& secondEnd = board.SecondEnd();
    struct Case {
        engine::SceneObject* held;
        glm::vec3 from;
        int toCol, toRow;
    };
    const Case cases[] = {
        {&mainEnd, Spot(-1, -1), 1, 1},
        {&board.block->Owner(), Spot(0, 0), -1, -1},
        {&secondEnd, Spot(1, -1), 0, 0},
        {&mainEnd, Spot(1, 1), 1, -1},
    };
    int drops = 0;
    for (const Case& c : cases) {
        const std::string tag = c.held->Tag();
        // Held a little above its rest: a drop puts it back at the pieces' height.
        c.held->SetPosition(c.from + glm::vec3(0, 0.2f, 0));
        const glm::vec3 otherEnd = c.held == &mainEnd ? secondEnd.Position() : mainEnd.Position();
        board.Drag(c.from, Floor(c.toCol, c.toRow));
        ++drops;
        EXPECT_TRUE(Near(c.held->Position(), Spot(c.toCol, c.toRow)));
        EXPECT_EQ(c.held->Tag(), tag);
        EXPECT_EQ(secondEnd.Parent(), &mainEnd);
        EXPECT_TRUE(Near(c.held == &mainEnd ? secondEnd.Position() : mainEnd.Position(), otherEnd));
        EXPECT_EQ(board.Plays("ghost_down"), drops);
        board.harness.Step();
        EXPECT_FALSE(board.CellAt(c.toCol, c.toRow).isEmpty);
        EXPECT_TRUE(board
                        .CellAt(static_cast<int>(std::lround(c.from.x - playtest::kMiddle.x)),
                                static_cast<int>(std::lround(c.from.z - playtest::kMiddle.z)))
                        .isEmpty);
    }
}

// While either end of a portal is carried, or the pointer rests on either end, a faint arc joins
// the two: its segments run on from one another, from above the main end up and down to above
// the second end. It goes once the end is let go and the pointer has moved off.
TEST(PieceMover, APairsEndsAreLinkedByAnArcWhileOneIsHeldOrPointedAt) {
    const struct {
        const char* what;
        bool mainEnd; // which end the pointer is over
        bool held;
    } cases[] = {
        {"main end held", true, true},
        {"second end held", false, true},
        {"main end pointed at", true, false},
        {"second end pointed at", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        board.WaitReady();
        engine::SceneObject* link = board.portal->Owner().FindChild(game::kPairLinkName);
        ASSERT_NE(link, nullptr);
        ASSERT_EQ(link->ChildCount(), static_cast<std::size_t>(game::kPairArcSegments));
        EXPECT_FALSE(link->ActiveSelf());
        const glm::vec3 main = board.portal->Owner().Position(), second = board.SecondEnd().Position();
        const glm::vec3 end = c.mainEnd ? main : second;
        if (c.held) {
            board.Press(end);
            board.MoveTo(Floor(0, -1));
        } else {
            board.MoveTo(end);
        }
        ASSERT_TRUE(link->ActiveSelf());
        const auto segment = [&](std::size_t i) {
            return link->Child(i).GetComponent<engine::LineRenderer>();
        };
        const glm::vec3 first = segment(0)->GetPosition(0);
        const glm::vec3 last = segment(link->ChildCount() - 1)->GetPosition(1);
        EXPECT_TRUE(Near({first.x, main.y, first.z}, main));
        EXPECT_TRUE(Near({last.x, second.y, last.z}, second));
        EXPECT_GT(first.y, main.y + 0.4f) << "above the end's top";
        float highest = first.y;
        for (std::size_t i = 0; i < link->ChildCount(); ++i) {
            if (i > 0) {
                EXPECT_TRUE(Near(segment(i)->GetPosition(0), segment(i - 1)->GetPosition(1)));
            }
            highest = std::max(highest, segment(i)->GetPosition(1).y);
        }
        EXPECT_GT(highest, first.y + 0.2f) << "it arcs";

        if (c.held) board.Release(Floor(0, -1));
        board.MoveTo(Spot(0, 0));
        board.harness.Step();
        EXPECT_FALSE(link->ActiveSelf());
    }
}

// Solving the board switches the mover off; an arc it was showing goes with it.
TEST(PieceMover, ASwitchedOffMoverLeavesNoArc) {
    Board board;
    board.WaitReady();
    board.MoveTo(board.portal->Owner().Position());
    engine::SceneObject* link = board.portal->Owner().FindChild(game::kPairLinkName);
    ASSERT_TRUE(link && link->ActiveSelf());
    board.mover->SetEnabled(false);
    board.harness.Step();
    EXPECT_FALSE(link->ActiveSelf());
}

TEST(PieceMover, ACellIsTakenTheMomentAPieceIsDropped) {
    Board board;
    board.WaitReady();
    board.Drag(Spot(0, 0), Floor(1, 0));
    // Before any physics step could report the block there.
    EXPECT_FALSE(board.CellAt(1, 0).isEmpty);
    board.Drag(Spot(0, 1), Rim(1, 0));
    EXPECT_TRUE(Near(board.other->Owner().Position(), Spot(0, 1)));
}

// Each tap replaces the button by the next colour's; a tap for every colour brings it back.
TEST(PieceMover, TapsCycleAColourChangeButtonThroughEveryColourBackToItsOwn) {
    PlayBoard board;
    board.harness.Build([&](engine::World& w) {
        // The buttons of every colour, in the catalogue's order as the level base scene lists them,
        // each with its ring in the pool as a level with a colour-change button has.
        std::vector<engine::SceneObject*> buttons;
        for (const game::Colour& colour : game::kColours)
            buttons.push_back(&support::ShippedContent::Template(w, game::ColourButtonTemplateName(colour)));
        game::PieceMover& mover = board.Level(w, {buttons.begin(), buttons.end()});
        for (engine::SceneObject* button : buttons)
            mover.colourCycle.emplace_back(*button);
        playtest::ChangeButton(w, "red", 0, 0);
    });
    board.WaitReady();
    auto buttonTag = [&]() -> std::string {
        auto hit = board.physics.Raycast(Floor(0, 0) + glm::vec3(0, 5, 0), {0, -1, 0});
        return hit ? hit->object->Tag() : "";
    };
    const game::Colour* colour = game::FindColour("red");
    for (std::size_t tap = 1; tap <= game::kColours.size(); ++tap) {
        colour = &game::NextInCycle(*colour);
        board.Press(Floor(0, 0));
        board.Release(Floor(0, 0));
        EXPECT_EQ(buttonTag(), colour->buttonTag) << tap;
    }
    EXPECT_EQ(colour->word, "red");
    const int taps = static_cast<int>(game::kColours.size());
    EXPECT_EQ(board.Plays("change_color_button"), taps);

    // A spent button keeps its colour.
    auto hit = board.physics.Raycast(Floor(0, 0) + glm::vec3(0, 5, 0), {0, -1, 0});
    hit->object->GetComponent<game::ColourButton>()->SetEnabled(false);
    board.Press(Floor(0, 0));
    board.Release(Floor(0, 0));
    EXPECT_EQ(buttonTag(), "change_button_red");
    EXPECT_EQ(board.Plays("change_color_button"), taps);
}

TEST(PieceMover, TwoTapsRestoreARotateButton) {
    struct Case {
        const char* tag;
        bool spent;
    };
    for (const Case& c :
         {Case{"rotate_back", false}, Case{"rotate_forward", false}, Case{"rotate_back", true}}) {
        SCOPED_TRACE(std::string(c.tag) + (c.spent ? ", spent" : ""));
        PlayBoard board;
        game::RotateButton* rotate = nullptr;
        board.harness.Build([&](engine::World& w) {
            board.Level(w);
            rotate = &playtest::RotateButton(w, c.tag, 0, 0);
        });
        board.WaitReady();
        if (c.spent) rotate->SetEnabled(false);
        engine::SceneObject& button = rotate->Owner();
        auto look = [&] {
            return std::tuple(button.Tag(), button.Child(0).GetComponent<engine::SpriteRenderer>()->flipX,
                              rotate->turnAxis,
                              button.Child(1).GetComponent<engine::ParticleSystem>()->startColor);
        };
        const auto authored = look();
        const bool back = std::string(c.tag) == game::tag::RotateBack;
        board.Press(Floor(0, 0));
        board.Release(Floor(0, 0));
        EXPECT_EQ(look(), std::tuple(std::string(back ? "rotate_forward" : "rotate_back"),
                                     game::RotateButton::ArrowMirrored(!back),
                                     back ? game::RotateButton::kForwardAxis : game::RotateButton::kBackAxis,
                                     back ? game::RotateButton::kForwardParticles
                                          : game::RotateButton::kBackParticles));
        board.Press(Floor(0, 0));
        board.Release(Floor(0, 0));
        EXPECT_EQ(look(), authored);
        EXPECT_EQ(board.Plays("change_rotate_button"), 2);
    }
}

} // namespace
