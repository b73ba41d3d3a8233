#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/control/CompletionTest.h"
#include "tests/support/SceneHarness.h"

namespace {

using engine::SceneObject;
using engine::SpriteRenderer;

constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// Two targets under "EndComp", with a sprite that is no indicator made between their indicators
// (its id usually falls among theirs).
struct Board {
    support::SceneHarness harness;
    SpriteRenderer* first = nullptr;
    SpriteRenderer* stranger = nullptr;
    SpriteRenderer* second = nullptr;
    game::CompletionTest test;

    Board() {
        harness.Build([&](engine::World& w) {
            w.CreateObject("Next");
            SceneObject& group = w.CreateObject("EndComp");
            first = &w.CreateObject("indicator", &w.CreateObject("target", &group))
                         .AddComponent<SpriteRenderer>();
            stranger = &w.CreateObject("stranger").AddComponent<SpriteRenderer>();
            second = &w.CreateObject("indicator", &w.CreateObject("target", &group))
                          .AddComponent<SpriteRenderer>();
        });
        for (SpriteRenderer* sprite : {first, stranger, second})
            sprite->color = kGrey;
        test.Prepare(harness.world);
    }
    // `memo`: the painter's memo of the indicator's place, right or wrong.
    bool SolvedAfter(SpriteRenderer& painted, glm::vec4 colour, std::uint32_t memo) {
        painted.color = colour;
        test.Painted(painted, memo);
        test.RunFromCount(0.0, 0.0f);
        return test.FinishShown();
    }
};

TEST(CompletionTest, TheCountFollowsPaintingsOfItsOwnIndicatorsOnly) {
    Board board;
    // The indicators' places are 0 and 1; the memos given are as often wrong as right.
    EXPECT_FALSE(board.SolvedAfter(*board.first, kWhite, 1));
    EXPECT_FALSE(board.SolvedAfter(*board.stranger, kWhite, 0))
        << "a sprite that is no indicator counts for nothing";
    EXPECT_FALSE(board.SolvedAfter(*board.first, kWhite, 0)) << "painted white twice, counted once";
    EXPECT_TRUE(board.SolvedAfter(*board.second, kWhite, UINT32_MAX));
    EXPECT_TRUE(board.SolvedAfter(*board.stranger, kGrey, 1));
    EXPECT_FALSE(board.SolvedAfter(*board.first, kGrey, 2)) << "one grey again undoes the solving";
}

} // namespace
