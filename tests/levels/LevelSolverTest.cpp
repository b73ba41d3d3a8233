// The solver's figures for the shipped levels, as a plain search over copied boards with string
// keys found them, and its search bounded by depth, which must find the same minimum.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/rules/LevelSolver.h"
#include "tests/support/ShippedLevels.h"

namespace {

namespace fs = std::filesystem;

game::LevelDescription ReadLevel(const std::string& stem) {
    const std::string file = "levels/" + stem + ".level";
    std::vector<std::string> errors;
    auto level = game::ParseLevel(support::ReadText(support::kShippedContent / file), file, errors);
    EXPECT_TRUE(level) << file << ": " << (errors.empty() ? "" : errors.front());
    return level.value_or(game::LevelDescription{});
}

struct Figures {
    const char* level;
    int minimum;
    std::uint64_t shortestSolutions;
    std::uint64_t solvedAtMinimum;
    std::uint64_t solvedBoards;
    std::uint64_t states;
    std::uint64_t deadStates;
};

// Recorded before the boards were packed into keys and the alike pieces told apart no more than
// they were then (no shipped level has two portals).
constexpr Figures kRecorded[] = {
    {"01-first-light", 1, 1, 1, 1, 10, 0},
    {"02-split", 1, 1, 1, 1, 9, 0},
    {"04-portal", 2, 32, 16, 16, 156, 0},
    {"05-turn", 2, 1, 1, 1, 38, 10},
    {"07-recolour", 2, 1, 1, 1, 67, 20},
    {"08-cycle", 3, 1, 1, 1, 67, 20},
    {"10-crossing", 5, 15, 1, 1, 10962, 7920},
    {"11-relay-race", 5, 2, 1, 1, 17080, 13124},
    {"12-far-corner", 5, 275, 11, 11, 11776, 7820},
    {"13-two-corners", 2, 2, 1, 1, 182, 0},
    {"14-fork", 2, 2, 1, 1, 272, 0},
    {"22-branches", 5, 120, 1, 1, 95040, 0},
    // Recorded by this solver when these boards were made, the plain search being gone by then.
    {"03-two-colours", 3, 18, 1, 1, 110, 0},
    {"06-cover-the-marks", 3, 3, 1, 1, 504, 270},
    {"09-left-turn", 3, 1, 1, 1, 62, 16},
    {"15-turn-the-fork", 3, 3, 1, 1, 2440, 1260},
    {"16-zigzag", 4, 24, 1, 1, 13494, 8736},
    {"17-crossing-paths", 4, 24, 2, 2, 61560, 39900},
    {"18-one-turn-each", 4, 6, 1, 1, 11474, 6132},
    {"19-both-ways", 5, 20, 1, 1, 38862, 23256},
    {"20-staircase", 5, 275, 2, 3, 9744, 4284},
    {"21-fork-in-blue", 5, 10, 1, 1, 21368, 16378},
    {"23-long-way-round", 6, 120, 1, 1, 262080, 211680},
    {"24-spiral", 6, 720, 1, 1, 488880, 388080},
};

bool Solves(const game::LevelDescription& level, const std::vector<game::SolutionStep>& line) {
    game::BoardModel board(level);
    for (const game::SolutionStep& step : line)
        if (!board.Apply(step).accepted) return false;
    return board.Solved();
}

TEST(LevelSolver, FindsTheRecordedFiguresOfTheShippedLevels) {
    for (const Figures& expected : kRecorded) {
        SCOPED_TRACE(expected.level);
        const game::LevelDescription level = ReadLevel(expected.level);
        const game::SolverReport report = game::Solve(level);
        EXPECT_EQ(report.minimum, expected.minimum);
        EXPECT_EQ(report.shortestSolutions, expected.shortestSolutions);
        EXPECT_EQ(report.solvedAtMinimum, expected.solvedAtMinimum);
        EXPECT_EQ(report.solvedBoards, expected.solvedBoards);
        EXPECT_EQ(report.states, expected.states);
        EXPECT_EQ(report.deadStates, expected.deadStates);
        EXPECT_FALSE(report.truncated);
        EXPECT_EQ(report.oneShortest.size(), static_cast<std::size_t>(expected.minimum));
        EXPECT_TRUE(Solves(level, report.oneShortest));
    }
}

TEST(LevelSolver, ABoundedSearchFindsTheMinimumAndNothingShorter) {
    for (const Figures& expected : kRecorded) {
        SCOPED_TRACE(expected.level);
        const game::LevelDescription level = ReadLevel(expected.level);
        game::SolverLimits limits;
        limits.depth = expected.minimum;
        const game::SolverReport within = game::Solve(level, limits);
        EXPECT_EQ(within.minimum, expected.minimum);
        EXPECT_TRUE(Solves(level, within.oneShortest));
        EXPECT_LE(within.states, expected.states);
        limits.depth = expected.minimum - 1;
        EXPECT_FALSE(game::Solve(level, limits).minimum);
    }
}

// The solver's quick way to the next boards, a drop where no button acts only moving a record of
// the key, must give the key that playing the action and packing the board gives.
TEST(LevelSolver, TheNextBoardsAreThoseThatPlayingEachActionLeaves) {
    // Every next board of `board`, the quick way and the played way; returns the played ones.
    auto check = [](const game::BoardModel& board) {
        std::vector<game::BoardModel> played;
        game::BoardModel scratch = board;
        std::vector<std::uint64_t> own(board.KeyWords());
        board.Encode(own.data());
        board.ForEachSuccessor(
            own.data(), scratch,
            [&](game::BoardModel::Move move, const std::uint64_t* key, const game::BoardModel::Outcome&) {
                const game::SolutionStep step = board.StepOf(move);
                game::BoardModel next = board;
                ASSERT_TRUE(next.ApplyUnsolved(step).accepted);
                std::vector<std::uint64_t> words(next.KeyWords());
                next.Encode(words.data());
                EXPECT_TRUE(std::equal(words.begin(), words.end(), key))
                    << game::CellName(step.from) << " " << game::CellName(step.to);
                played.push_back(std::move(next));
            });
        return played;
    };
    for (const Figures& expected : kRecorded) {
        SCOPED_TRACE(expected.level);
        const game::LevelDescription level = ReadLevel(expected.level);
        game::BoardModel board(level);
        for (const game::SolutionStep& played : level.solution) {
            check(board);
            board.Apply(played);
        }
    }
    // No shipped level has two portals: here two alike pairs whose ends pass each other, two boards
    // deep, with alike blocks beside them.
    std::vector<std::string> errors;
    const auto level =
        game::ParseLevel("cells:\n  . . . . #\n  . . . . #\npieces:\n  emitter red north at e1\n"
                         "  relay red 2 at a1\n  relay red 2 at b1\n"
                         "  portal blue 1 east at a2 exit b2\n  portal blue 1 east at c2 exit d2\n"
                         "  target blue at e2\nsolution:\n  drag a1 c1\n",
                         "two-portals.level", errors);
    ASSERT_TRUE(level) << (errors.empty() ? "" : errors.front());
    for (const game::BoardModel& next : check(game::BoardModel(*level)))
        check(next);
}

// A board is the same whichever of two alike pieces stands where, and in whatever order the file
// lists them.
TEST(LevelSolver, AlikePiecesAreOneBoardWhereverEachStands) {
    auto read = [](const std::string& pieces) {
        std::vector<std::string> errors;
        auto level =
            game::ParseLevel("cells:\n  . . . . #\n  . . . . #\npieces:\n  emitter red north at e1\n" +
                                 pieces + "  target blue at e2\nsolution:\n  tap a1\n",
                             "t.level", errors);
        EXPECT_TRUE(level) << (errors.empty() ? "" : errors.front());
        return game::BoardModel(level.value_or(game::LevelDescription{}));
    };
    auto key = [](const game::BoardModel& board) {
        std::vector<std::uint64_t> words(board.KeyWords());
        board.Encode(words.data());
        return words;
    };
    const std::string relays[] = {"  relay red 2 at a1\n", "  relay red 2 at b1\n"};
    const std::string portals[] = {"  portal blue 1 east at a2 exit b2\n",
                                   "  portal blue 1 east at c2 exit d2\n"};
    EXPECT_EQ(key(read(relays[0] + relays[1] + portals[0] + portals[1])),
              key(read(portals[1] + relays[1] + portals[0] + relays[0])));

    // The block from a1 to c1, or the one from b1 to c1 and then the other to b1.
    game::BoardModel once = read(relays[0] + relays[1]);
    game::BoardModel twice = once;
    ASSERT_TRUE(once.Apply({game::SolutionStep::Kind::Drag, {0, 0}, {2, 0}, 0}).accepted);
    ASSERT_TRUE(twice.Apply({game::SolutionStep::Kind::Drag, {1, 0}, {2, 0}, 0}).accepted);
    ASSERT_TRUE(twice.Apply({game::SolutionStep::Kind::Drag, {0, 0}, {1, 0}, 0}).accepted);
    EXPECT_EQ(key(once), key(twice));
}

} // namespace
