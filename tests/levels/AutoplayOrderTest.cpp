// Autoplay with a seed plays the recorded steps in another order that still solves the level, and
// every shipped level is played to its end in each of the orders that two seeds give (the
// recorded order is played by the other tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "app/Application.h"
#include "game/level/Autoplay.h"
#include "game/rules/BoardModel.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using game::SolutionStep;

constexpr std::uint64_t kSeeds[] = {1, 2};

game::LevelDescription Read(const std::string& text, const std::string& file) {
    std::vector<std::string> errors;
    auto level = game::ParseLevel(text, file, errors);
    EXPECT_TRUE(level) << file << ": " << (errors.empty() ? "" : errors.front());
    return level.value_or(game::LevelDescription{});
}

bool Solves(const game::LevelDescription& level, const std::vector<SolutionStep>& steps) {
    game::BoardModel board(level);
    for (const SolutionStep& step : steps)
        if (!board.Apply(step).accepted) return false;
    return board.Solved();
}

// The red block must stand on b1 to turn the beam to b2, and the blue one cover the mark on c1.
constexpr const char* kBoard = R"(
cells:
  . # .
  # . *
pieces:
  emitter red east at a1
  relay red 2 turn 180 at c2
  relay blue 2 at a2
  target red at b2
solution:
)";

TEST(AutoplayOrder, ShuffledStepsStillSolveOrAreTheRecordedOnes) {
    const struct {
        const char* steps;
        bool shuffles;
    } cases[] = {
        {"  drag c2 b1\n  drag a2 c1\n", true},
        // The red block goes by a2, which the blue one must leave first: one order only.
        {"  drag a2 c1\n  drag c2 a2\n  drag a2 b1\n", false},
    };
    for (const auto& [steps, shuffles] : cases) {
        const game::LevelDescription level = Read(std::string(kBoard) + steps, "t.level");
        for (std::uint64_t seed : kSeeds) {
            const std::vector<SolutionStep> order = game::Autoplay::ShuffledSteps(level, seed);
            EXPECT_EQ(order != level.solution, shuffles) << steps << "seed " << seed;
            EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), level.solution.begin()));
            EXPECT_TRUE(Solves(level, order)) << steps << "seed " << seed;
        }
    }
}

// One case per level, so that the levels play side by side; each order is played once.
class EveryLevelShuffled : public testing::TestWithParam<support::ShippedLevel> {};

TEST_P(EveryLevelShuffled, IsPlayedToItsEndInEachOrderTheSeedsGive) {
    const support::ShippedLevel& shipped = GetParam();
    const game::LevelDescription level =
        Read(support::ReadText(support::kShippedContent / shipped.file), shipped.file);
    std::vector<std::vector<SolutionStep>> played{level.solution};
    for (std::uint64_t seed : kSeeds) {
        const std::vector<SolutionStep> order = game::Autoplay::ShuffledSteps(level, seed);
        if (std::find(played.begin(), played.end(), order) != played.end()) continue;
        played.push_back(order);
        TempFolder data;
        app::Options options;
        options.headless = true;
        options.autoplay = true;
        options.scene = std::to_string(shipped.buildIndex);
        options.seed = seed;
        options.frames = 60 * 120; // two minutes of game time at most
        options.dataDir = data.Path().string();
        EXPECT_EQ(app::Application(options).Run(), 0) << shipped.file << " seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, EveryLevelShuffled, testing::ValuesIn(support::ShippedLevels()),
                         [](const testing::TestParamInfo<support::ShippedLevel>& info) {
                             std::string name = fs::path(info.param.file).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

} // namespace
