#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/world/PieceNames.h"
#include "tests/game/interaction/PlayBoard.h"

namespace {

using playtest::Floor;
using playtest::Spot;

enum class Piece { Block, MainEnd, SecondEnd };

bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::length(a - b) < 1e-3f;
}

// A shipped button on the middle spot, and the shipped piece a name stands for off the board
// until it is moved onto the button; a name that stands for no piece is given to a red block.
struct ButtonBoard : playtest::PlayBoard {
    game::ColourButton* button = nullptr;
    game::BeamRelay* piece = nullptr;        // whose `replacement` a swap sets
    engine::SceneObject* onButton = nullptr; // what is moved onto the button

    ButtonBoard(std::string_view colour, Piece kind, const std::string& name,
                const std::function<void(engine::World&)>& more = {}) {
        harness.Build([&](engine::World& w) {
            if (more) more(w);
            Level(w);
            button = &playtest::ChangeButton(w, colour, 0, 0);
            const auto parsed =
                kind == Piece::Block ? game::ParseRelayName(name) : game::ParsePortalName(name);
            const game::Colour* named = parsed ? game::FindColourByLetter(parsed->colourLetter) : nullptr;
            const std::string code = named ? std::string(parsed->kind->code) : "3";
            const std::string word = named ? std::string(named->word) : "red";
            if (kind == Piece::Block) {
                piece = &beamtest::PlaceRelayBlock(w, code, word, Spot(3, 0));
                piece->Owner().SetName(name);
                onButton = &piece->Owner();
            } else {
                auto& pair = beamtest::PlacePortalPair(w, code, word, Spot(3, 0), "up", Spot(3, 2));
                piece = &pair;
                onButton = kind == Piece::MainEnd ? &pair.Owner() : pair.secondEnd.Get();
            }
        });
    }
    bool Live() const { return button->liveMarker->ActiveSelf() && button->Enabled(); }
};

TEST(ColourButton, RecoloursAPieceWithTheTemplateOfItsKindInTheButtonsColour) {
    struct Case {
        const char* name;
        Piece kind;
        const char* button;
        const char* replacement; // the template; "" when the piece keeps its colour
    };
    const Case cases[] = {
        {"Block_3_r", Piece::Block, "green", "reset_3_green"},
        {"Block_2_y", Piece::Block, "red", "reset_2_red"},
        {"Block_4_b", Piece::Block, "yellow", "reset_4_yellow"},
        {"Block_3_g", Piece::Block, "green", ""},
        {"Block_z_r", Piece::Block, "green", ""},
        {"Block", Piece::Block, "green", ""},
        {"Portal_1_r", Piece::MainEnd, "blue", "portal_1_blue"},
        {"Portal_4_g", Piece::MainEnd, "red", "portal_4_red"},
        {"Portal_2_b", Piece::MainEnd, "blue", ""},
        {"Portal_2a_r", Piece::SecondEnd, "blue", "portal_2_blue_1"},
        {"Portal_3_y", Piece::SecondEnd, "green", "portal_3_green"},
        {"Portal_2_y", Piece::SecondEnd, "yellow", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on " + c.button);
        ButtonBoard board(c.button, c.kind, c.name);
        board.WaitReady();
        board.onButton->SetPosition(Spot(0, 0));
        board.harness.Step();
        // The button is spent one frame after the piece came onto it.
        EXPECT_TRUE(board.Live());
        board.harness.Step();
        const bool swaps = *c.replacement != '\0';
        EXPECT_EQ(board.Live(), !swaps);
        EXPECT_EQ(board.piece->replacement.Get(),
                  swaps ? &support::ShippedContent::Template(board.world, c.replacement) : nullptr);
        // The swap has begun: a dissolving piece lets beams through.
        EXPECT_EQ(board.piece->collider->Enabled(), !swaps);
        EXPECT_EQ(board.button->Owner().Child(1).GetComponent<engine::ParticleSystem>()->looping, !swaps);
    }
}

TEST(ColourButton, IgnoresPiecesDuringTheReadyDelayAndOnceSpent) {
    ButtonBoard board("green", Piece::Block, "Block_3_r");
    board.onButton->SetPosition(Spot(0, 0));
    board.harness.Step(90); // 1.5 s
    EXPECT_FALSE(board.piece->replacement);
    EXPECT_TRUE(board.Live());

    board.harness.Step(10); // the collider comes on under the waiting block
    EXPECT_FALSE(board.Live());

    ButtonBoard spent("green", Piece::Block, "Block_3_r");
    spent.WaitReady();
    spent.button->liveMarker->SetActive(false);
    spent.onButton->SetPosition(Spot(0, 0));
    spent.harness.Step(3);
    EXPECT_FALSE(spent.piece->replacement);
    EXPECT_TRUE(spent.piece->collider->Enabled());
}

TEST(ColourButton, AButtonAndTheCellsOfASwapRefuseDropsUntilTheSwapHasEnded) {
    for (Piece kind : {Piece::Block, Piece::MainEnd}) {
        SCOPED_TRACE(kind == Piece::Block ? "a block" : "a portal");
        game::BeamRelay* other = nullptr;
        game::FloorDetector* place = nullptr;
        ButtonBoard board("green", kind, kind == Piece::Block ? "Block_3_r" : "Portal_1_r",
                          [&](engine::World& w) {
                              for (float col : {3.0f, -3.0f})
                                  playtest::FloorCell(w, col, 0);
                              playtest::FloorCell(w, 3, 2);
                              other = &beamtest::PlaceRelayBlock(w, "2", "red", Spot(-3, 0));
                          });
        board.harness.Step(); // the button's place was made last
        place = board.button->Owner().GetComponent<game::FloorDetector>();
        board.WaitReady();
        board.Drag(board.onButton->Position(), playtest::Rim(0, 0));
        // Picked up again before the swap began, it is not carried out of it.
        board.Drag(board.onButton->Position(), playtest::Rim(3, 0));
        EXPECT_TRUE(Near(board.onButton->Position(), Spot(0, 0)));
        board.harness.Step(12); // 0.2 s into the swap
        ASSERT_FALSE(board.Live());
        // Onto the button, and onto the cell of the portal's second end, which swaps as well.
        std::vector<glm::vec3> places{playtest::Rim(0, 0)};
        if (kind == Piece::MainEnd) places.push_back(playtest::Rim(3, 2));
        for (glm::vec3 onto : places) {
            board.Drag(other->Owner().Position(), onto);
            EXPECT_TRUE(Near(other->Owner().Position(), Spot(-3, 0)));
        }
        board.harness.Step(200); // the swap is over
        EXPECT_FALSE(place->isEmpty) << "the replacement stands there";
        board.Drag(other->Owner().Position(), playtest::Rim(0, 0));
        EXPECT_TRUE(Near(other->Owner().Position(), Spot(-3, 0)));
    }
}

TEST(ColourButton, APieceCarriedOffBeforeItsSwapBeganKeepsItsColourAndTheButtonStaysLive) {
    ButtonBoard board("green", Piece::Block, "Block_3_r",
                      [](engine::World& w) { playtest::FloorCell(w, 3, 0); });
    board.WaitReady();
    board.Drag(board.onButton->Position(), playtest::Rim(0, 0));
    // Picked up the frame after the drop and put back down the next, before the change step.
    const engine::Handle<engine::SceneObject> carried = *board.onButton;
    board.Press(carried->Position());
    board.Release(playtest::Rim(3, 0));
    board.harness.Step(200);
    ASSERT_TRUE(carried) << "it was swapped";
    EXPECT_TRUE(Near(carried->Position(), Spot(3, 0)));
    EXPECT_TRUE(board.Live());
    EXPECT_TRUE(board.button->Owner().GetComponent<game::FloorDetector>()->isEmpty);
}

} // namespace
