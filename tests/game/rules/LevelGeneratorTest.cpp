// Generated levels hold to every level check and to what the generator promises beyond them;
// one seed and par always give the same file.
#include <gtest/gtest.h>

#include "game/rules/LevelChecks.h"
#include "game/rules/LevelGenerator.h"
#include "game/rules/LevelReport.h"

namespace {

// Two hundred seeds over the pars that the generator proves in a moment even with the
// sanitizers on.
TEST(LevelGenerator, TwoHundredSeedsGiveLevelsThatHoldEveryCheck) {
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        const int par = 3 + static_cast<int>(seed % 3);
        const auto generated = game::GenerateLevel({seed, par, {}, ""});
        ASSERT_TRUE(generated) << "seed " << seed << " par " << par;
        std::vector<std::string> errors;
        const auto level = game::ParseLevel(generated->text, "generated.level", errors);
        ASSERT_TRUE(level) << generated->text << (errors.empty() ? "" : errors.front());
        EXPECT_EQ(level->par, par) << generated->text;
        for (const std::string& fault : game::CheckLevel(*level))
            ADD_FAILURE() << "seed " << seed << ": " << fault << "\n" << generated->text;
        const game::LevelReport report = game::ReportLevel(*level);
        EXPECT_LE(report.search.moveSets, 2u) << generated->text;
        EXPECT_LT(report.greedyOdds, 0.2) << generated->text;
        EXPECT_FALSE(report.tripleTap) << generated->text;
        EXPECT_EQ(level->hints, level->solution) << generated->text;
    }
}

TEST(LevelGenerator, ASeedAndParGiveOneFileAndAskedMechanicsAreForced) {
    const auto first = game::GenerateLevel({7, 4, {"recolour"}, "Daily"});
    const auto again = game::GenerateLevel({7, 4, {"recolour"}, "Daily"});
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->text, again->text);
    EXPECT_NE(first->text.find("title: Daily\n"), std::string::npos);
    std::vector<std::string> errors;
    const auto level = game::ParseLevel(first->text, "generated.level", errors);
    ASSERT_TRUE(level);
    EXPECT_NE(std::find(level->teaches.begin(), level->teaches.end(), "recolour"), level->teaches.end());
    EXPECT_TRUE(game::CheckLevel(*level).empty());
}

// The design report's figures on small boards whose answers are known by hand.
TEST(LevelReport, CountsMoveSetsAndTheGreedyPlayer) {
    // Either of two alike blocks set down on the one cell that turns the beam to the target:
    // two move sets ending on two boards, and a greedy player always takes one of them.
    const char* twoWays = R"(title: Two ways
par: 1
tutorial
cells:
  . . -
  . - #
  # - -
pieces:
  emitter red north at a1
  relay red 2 at a3
  relay red 2 at b3
  target red at c2
solution:
  drag a3 a2
)";
    std::vector<std::string> errors;
    const auto level = game::ParseLevel(twoWays, "two-ways.level", errors);
    ASSERT_TRUE(level) << (errors.empty() ? "" : errors.front());
    const game::LevelReport report = game::ReportLevel(*level);
    ASSERT_EQ(report.search.minimum, 1);
    EXPECT_EQ(report.search.moveSets, 2u);
    EXPECT_EQ(report.search.solvedAtMinimum, 2u);
    EXPECT_DOUBLE_EQ(report.greedyOdds, 1.0);
    EXPECT_TRUE(report.purePlacement);
    EXPECT_FALSE(report.tripleTap);
}

} // namespace
