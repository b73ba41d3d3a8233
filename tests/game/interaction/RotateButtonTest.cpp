/*
 * Checks what happens to a piece put on a rotate button: its direction words change in the landing
 * frame, its body turns a quarter, and the button is spent afterwards. TurnBoard builds the scene
 * and maps a Piece value to the object that is moved and to the component whose words are read.
 * Each test waits for the level to be ready, moves a piece by setting its position, and steps the
 * harness.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/ParticleSystem.h"
#include "game/world/Directions.h"
#include "game/world/LaunchPoint.h"
#include "game/world/Tags.h"
#include "tests/game/interaction/PlayBoard.h"

namespace {

using playtest::Spot;

enum class Piece { Block, MainEnd, SecondEnd };

// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between the two, so the limit allows about 0.16 degrees.
bool SameTurn(glm::quat a, glm::quat b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

// The words a piece's faces would get if they were measured where its launch points now stand.
std::vector<std::string> MeasuredOutputs(const game::BeamRelay& piece, glm::vec3 reference) {
    std::vector<std::string> outputs;
    for (const auto& launch : piece.launchPoints)
        for (const game::LaunchWord& word : game::SenderLaunchWords(reference, launch->Position()))
            outputs.emplace_back(word.output);
    return outputs;
}

std::vector<std::string> Renamed(std::vector<std::string> words, bool back) {
    for (std::string& word : words)
        word = back ? game::TurnBack(word) : game::TurnForward(word);
    return words;
}

// A rotate button in the middle; a relay block with three holes and a portal pair stand off the
// board until one of them is moved onto the button.
struct TurnBoard : playtest::PlayBoard {
    game::RotateButton* button = nullptr;
    game::RelayBlock* block = nullptr;
    game::RelayBlock* spare = nullptr;
    game::Portal* portal = nullptr;

    explicit TurnBoard(std::string_view tag) {
        harness.Build([&](engine::World& w) {
            Level(w);
            button = &playtest::RotateButton(w, tag, 0, 0);
            block = &beamtest::PlaceRelayBlock(w, "3", "red", Spot(3, 0));
            spare = &beamtest::PlaceRelayBlock(w, "3", "red", Spot(-3, 0));
            portal = &beamtest::PlacePortalPair(w, "2a", "blue", Spot(3, 3), "up", Spot(-3, 3));
        });
    }
    engine::SceneObject& Turned(Piece piece) const {
        return piece == Piece::Block     ? block->Owner()
               : piece == Piece::MainEnd ? portal->Owner()
                                         : *portal->secondEnd;
    }
    // Both portal ends answer with the one portal component, although the second end is an object
    // of its own.
    game::BeamRelay& Component(Piece piece) const {
        return piece == Piece::Block ? static_cast<game::BeamRelay&>(*block) : *portal;
    }
    bool LinesOn(Piece piece) const {
        for (const game::BeamFace& face : Component(piece).faces)
            if (!face.line->Enabled()) return false;
        return true;
    }
    // A spent button shows it in three places: marker hidden, component disabled, particles on its
    // second child no longer looping.
    bool Spent() const {
        return !button->liveMarker->ActiveSelf() && !button->Enabled() &&
               !button->Owner().Child(1).GetComponent<engine::ParticleSystem>()->looping;
    }
};

TEST(RotateButton, RelabelsAtLandingAndTurnsExactlyAQuarter) {
    struct Case {
        Piece piece;
        const char* tag;
    };
    const Case cases[] = {
        {Piece::Block, "rotate_back"},
        {Piece::Block, "rotate_forward"},
        {Piece::MainEnd, "rotate_back"},
        {Piece::SecondEnd, "rotate_forward"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " piece " + std::to_string(static_cast<int>(c.piece)));
        // A fresh board for each case, since a button turns only one piece.
        TurnBoard board(c.tag);
        board.WaitReady();
        const bool back = std::string(c.tag) == game::tag::RotateBack;
        engine::SceneObject& turned = board.Turned(c.piece);
        game::BeamRelay& component = board.Component(c.piece);
        // Snapshots come before the move because landing clears the tag and rewrites the words.
        const std::string tag = turned.Tag();
        const glm::quat before = turned.LocalRotation();
        const auto holes = beamtest::Holes(component);
        const auto outputs = beamtest::Outputs(component);
        const std::string accepts = board.portal->entryDirection;

        turned.SetPosition(Spot(0, 0));
        // Read after the move but before the step, so the comparison at the end shows only what
        // the turn itself did to the second end.
        const glm::vec3 secondEndAt = board.portal->secondEnd->Position();
        board.harness.Step();
        EXPECT_EQ(turned.Tag(), game::tag::Untagged);
        // A turning second end keeps its beams: they leave from it, not from the turning end.
        EXPECT_EQ(board.LinesOn(c.piece), c.piece == Piece::SecondEnd);
        if (c.piece == Piece::MainEnd) {
            EXPECT_EQ(board.portal->entryDirection,
                      back ? game::TurnBack(accepts) : game::TurnForward(accepts));
            // The second end is detached while the main end turns, so it does not swing round with
            // it; it is a child again at the end.
            EXPECT_EQ(board.portal->secondEnd->Parent(), nullptr);
        } else {
            EXPECT_EQ(beamtest::Outputs(component), Renamed(outputs, back));
            // A block's holes turn with it, while turning the second end changes the outputs only
            // and leaves the portal's holes alone.
            EXPECT_EQ(beamtest::Holes(component), c.piece == Piece::Block ? Renamed(holes, back) : holes);
        }

        int frames = 1;
        while (board.button->Enabled() && frames < 100) {
            board.harness.Step();
            ++frames;
        }
        // At 60 frames a second that is 54 frames of 1.67 degrees; the count starts at 1 for the
        // landing step, which makes 55.
        EXPECT_EQ(frames, 55); // 90 degrees at 100 degrees a second
        // Multiplying on the right turns about the piece's own axis; the angle is positive for
        // both tags, so turnAxis carries the sense of the turn.
        EXPECT_TRUE(SameTurn(turned.LocalRotation(),
                             before * glm::angleAxis(glm::radians(90.0f), board.button->turnAxis)));
        EXPECT_EQ(turned.Tag(), tag);
        EXPECT_TRUE(board.LinesOn(c.piece));
        EXPECT_TRUE(board.Spent());
        // The words the button gave agree with where the turned faces now point.
        if (c.piece != Piece::MainEnd) {
            EXPECT_EQ(MeasuredOutputs(component, turned.Position()), beamtest::Outputs(component));
        } else {
            EXPECT_EQ(board.portal->secondEnd->Parent(), &turned);
            EXPECT_TRUE(beamtest::Near(board.portal->secondEnd->Position(), secondEndAt));
        }
    }
}

TEST(RotateButton, AVeryLongFrameTurnsAllTheWayInOneStepAndASpentButtonTurnsNoMore) {
    TurnBoard board("rotate_back");
    board.WaitReady();
    engine::SceneObject& block = board.block->Owner();
    const glm::quat before = block.LocalRotation();
    block.SetPosition(Spot(0, 0));
    // One second at 100 degrees a second would be 100 degrees, so the turn has to stop at 90.
    board.harness.StepDurations({1.0f});
    EXPECT_TRUE(SameTurn(block.LocalRotation(),
                         before * glm::angleAxis(glm::radians(90.0f), board.button->turnAxis)));
    EXPECT_EQ(block.Tag(), game::tag::RelayBlock);
    EXPECT_TRUE(board.Spent());

    block.SetPosition(Spot(3, 0));
    engine::SceneObject& spare = board.spare->Owner();
    const glm::quat spareBefore = spare.LocalRotation();
    const auto spareHoles = beamtest::Holes(*board.spare);
    spare.SetPosition(Spot(0, 0));
    // Longer than the 55 frames a full turn takes.
    board.harness.Step(60);
    EXPECT_TRUE(SameTurn(spare.LocalRotation(), spareBefore));
    EXPECT_EQ(beamtest::Holes(*board.spare), spareHoles);
    EXPECT_EQ(spare.Tag(), game::tag::RelayBlock);
}

} // namespace
