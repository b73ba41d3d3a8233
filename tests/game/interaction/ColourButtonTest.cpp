#include <gtest/gtest.h>

#include <string>

#include "engine/render/ParticleSystem.h"
#include "game/world/PieceNames.h"
#include "tests/game/interaction/PlayBoard.h"

namespace {

using playtest::Floor;
using playtest::Spot;

enum class Piece { Block, MainEnd, SecondEnd };

// A shipped button on the middle spot, and the shipped piece a name stands for off the board
// until it is moved onto the button; a name that stands for no piece is given to a red block.
struct ButtonBoard : playtest::PlayBoard {
    game::ColourButton* button = nullptr;
    game::BeamRelay* piece = nullptr;        // whose `replacement` a swap sets
    engine::SceneObject* onButton = nullptr; // what is moved onto the button

    ButtonBoard(std::string_view colour, Piece kind, const std::string& name) {
        harness.Build([&](engine::World& w) {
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

} // namespace
