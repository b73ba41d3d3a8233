#include <gtest/gtest.h>

#include <string_view>

#include <glm/geometric.hpp>

#include "engine/core/EulerAngles.h"
#include "game/world/Directions.h"

namespace {

using game::TravelAxis;
using game::TurnBack;
using game::TurnForward;

constexpr std::string_view Words[] = {"up", "down", "left", "right"};

// Beams travel along the board (which way each word points on it is shown by every level's
// replay): each word is a unit axis in the board's plane, opposite its partner and square to the
// other pair.
TEST(Directions, TravelWordsAreTheBoardsAxes) {
    for (std::string_view word : Words) {
        ASSERT_TRUE(TravelAxis(word).has_value()) << word;
        const glm::vec3 axis = *TravelAxis(word);
        EXPECT_EQ(axis.y, 0.0f) << word;
        EXPECT_EQ(glm::dot(axis, axis), 1.0f) << word;
    }
    EXPECT_EQ(*TravelAxis("up"), -*TravelAxis("down"));
    EXPECT_EQ(*TravelAxis("left"), -*TravelAxis("right"));
    EXPECT_EQ(glm::dot(*TravelAxis("up"), *TravelAxis("left")), 0.0f);
    for (std::string_view unknown : {"", "Up", "forward", "up "})
        EXPECT_FALSE(TravelAxis(unknown)) << unknown;
}

// An emitter turned by the yaw of a direction casts along its axis; each compass word of level
// files names one of them.
TEST(Directions, YawTurnsForwardOntoTheAxisAndCompassWordsNameTheSame) {
    for (const game::Direction& d : game::kDirections) {
        const glm::vec3 forward = engine::QuatFromEuler({0.0f, d.yaw, 0.0f}) * glm::vec3(0, 0, 1);
        EXPECT_LT(glm::length(forward - d.axis), 1e-6f) << d.travel;
        EXPECT_EQ(game::FindCompass(d.compass), game::FindTravel(d.travel)) << d.compass;
    }
    EXPECT_EQ(game::FindCompass("up"), nullptr);
    EXPECT_EQ(game::FindTravel("north"), nullptr);
}

// The forward turn carries +x to +z, +z to -x, -x to -z and -z to +x: a quarter turn about y.
TEST(Directions, ForwardTurnRotatesTheTravelAxisByAQuarter) {
    for (std::string_view word : Words) {
        const glm::vec3 before = *TravelAxis(word);
        const glm::vec3 after = *TravelAxis(TurnForward(word));
        EXPECT_EQ(after, glm::vec3(-before.z, 0.0f, before.x)) << word;
    }
}

TEST(Directions, BackUndoesForwardAndFourTurnsAreIdentity) {
    for (std::string_view word : Words) {
        EXPECT_EQ(TurnBack(TurnForward(word)), word);
        EXPECT_EQ(TurnForward(TurnBack(word)), word);
        EXPECT_NE(TurnForward(word), word);
        EXPECT_NE(TurnForward(word), TurnBack(word)) << "a quarter turn, not a half turn: " << word;
        EXPECT_EQ(TurnForward(TurnForward(TurnForward(TurnForward(word)))), word);
        EXPECT_EQ(TurnBack(TurnBack(TurnBack(TurnBack(word)))), word);
    }
}

TEST(Directions, WordsOutsideTheTableAreLeftUnchanged) {
    for (std::string_view word : {"", "Left", "north", "up\n"}) {
        EXPECT_EQ(TurnForward(word), word);
        EXPECT_EQ(TurnBack(word), word);
    }
}

} // namespace
