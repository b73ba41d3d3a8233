// Generated levels hold to every level check and to what the generator promises beyond them;
// one seed and par always give the same file.
#include <gtest/gtest.h>

#include "game/rules/DailyLevel.h"
#include "game/rules/LevelChecks.h"
#include "game/rules/LevelGenerator.h"
#include "game/rules/LevelReport.h"

namespace {

// Levels of one par over a run of seeds, each held to every level check and to what the
// generator promises beyond them: two hundred over pars 3 to 8, few seeds at par 8, which takes
// about twenty seconds a level with the sanitizers on. Each par is a test of its own, so that
// they run side by side.
struct SeedRun {
    int par;
    std::uint64_t seeds;
};

class GeneratedLevels : public testing::TestWithParam<SeedRun> {};

TEST_P(GeneratedLevels, HoldEveryCheck) {
    const int par = GetParam().par;
    for (std::uint64_t seed = 0; seed < GetParam().seeds; ++seed) {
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

INSTANTIATE_TEST_SUITE_P(LevelGenerator, GeneratedLevels,
                         testing::Values(SeedRun{3, 50}, SeedRun{4, 40}, SeedRun{5, 40}, SeedRun{6, 36},
                                         SeedRun{7, 30}, SeedRun{8, 4}),
                         [](const testing::TestParamInfo<SeedRun>& info) {
                             return "Par" + std::to_string(info.param.par);
                         });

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

// The Daily puzzle of a day is one file in every build of one version: its text's FNV-1a hash
// was computed by `prism-level --generate --daily 2027-01-04` in a Release build of 0.1.0. The
// day turns at midnight UTC.
TEST(DailyLevel, ADayAndVersionGiveOneFileAndTheDayTurnsAtMidnightUtc) {
    using namespace std::chrono;
    const year_month_day day = 2027y / January / 4d;
    const auto generated = game::GenerateLevel(game::DailyRequest(day, "0.1.0"));
    ASSERT_TRUE(generated);
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : generated->text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    EXPECT_EQ(hash, 0x9998137407dbb82bull) << generated->text;
    EXPECT_NE(game::DailyRequest(day, "0.1.1").seed, game::DailyRequest(day, "0.1.0").seed);
    const sys_days midnight{day};
    struct Moment {
        system_clock::time_point at;
        std::string_view day;
    };
    for (const Moment& moment : {Moment{midnight - seconds{1}, "2027-01-03"}, Moment{midnight, "2027-01-04"},
                                 Moment{midnight + days{1} - seconds{1}, "2027-01-04"}})
        EXPECT_EQ(game::DayText(game::UtcDay(moment.at)), moment.day);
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
    // The search the generator runs first, over the lines of par actions alone, counts the same.
    game::SolverLimits withinPar;
    withinPar.depth = 1;
    withinPar.moveSets = true;
    EXPECT_EQ(game::Solve(*level, withinPar).moveSets, 2u);
}

} // namespace
