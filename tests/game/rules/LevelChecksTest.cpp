// The level checks on small boards that each break one rule, and the rules of the board model
// that no shipped level needs to show.
#include <gtest/gtest.h>

#include "game/rules/LevelChecks.h"

namespace {

// A level file must record a solution; boards here that have none are read with one tap lent to
// them, which is taken back, so that the checks and the model see the board as drawn.
game::LevelDescription Read(const std::string& text) {
    const bool lent = text.find("solution:") == std::string::npos;
    std::vector<std::string> errors;
    auto level = game::ParseLevel(lent ? text + "solution:\n  tap a1\n" : text, "t.level", errors);
    EXPECT_TRUE(level) << (errors.empty() ? "" : errors.front());
    if (level && lent) level->solution.clear();
    return level.value_or(game::LevelDescription{});
}

bool Reports(const std::vector<std::string>& faults, const std::string& expected) {
    for (const std::string& fault : faults)
        if (fault.find(expected) != std::string::npos) return true;
    return false;
}

// A red beam along the bottom row and a target above it: the block that turns the beam north
// stands elsewhere, one action away.
constexpr const char* kBoard = R"(
cells:
  . # .
  # . .
pieces:
  emitter red east at a1
  relay red 2 turn 180 at c2
  target red at b2
)";

// The board of kBoard one row higher, with a second red emitter on a2 whose beam leaves the board.
constexpr const char* kSpareEmitter = R"(cells:
  . # .
  # . .
  # . .
pieces:
  emitter red east at a1
  relay red 2 turn 180 at c2
  target red at b3
  emitter red west at a2
)";

// 16 x 9 cells: more than a cell's byte in the model can name.
std::string LargeBoard() {
    std::string row = "  #";
    for (int column = 1; column < 15; ++column)
        row += " .";
    std::string text = "cells:\n";
    for (int line = 0; line < 9; ++line)
        text += row + " #\n";
    return text + "pieces:\n  emitter red east at a1\n  target red at p1\n";
}

TEST(LevelChecks, EachFaultIsNamed) {
    const std::pair<std::string, std::string> cases[] = {
        {LargeBoard(), "larger than the model holds"},
        // One action, not a tutorial.
        {std::string(kBoard) + "solution:\n  drag c2 b1\n", "not marked as a tutorial"},
        {std::string(kBoard) + "par: 2\ntutorial\nsolution:\n  drag c2 b1\n",
         "par is 2 but the fewest actions are 1"},
        {std::string(kBoard) + "par: 1\ntutorial\nsolution:\n  drag c2 c1\n  drag c1 b1\n",
         "the solution takes 2"},
        {std::string(kBoard) + "par: 1\ntutorial\nteaches: turn\nsolution:\n  drag c2 b1\n", "without turn"},
        // A block that nothing needs.
        {std::string(kBoard) + "  relay blue 2 at a2\npar: 1\ntutorial\nsolution:\n  drag c2 b1\n",
         "the piece on line 9 is not needed"},
        // An emitter that shines off the board at once.
        {std::string(kSpareEmitter) + "par: 1\ntutorial\nsolution:\n  drag c2 b1\n",
         "the piece on line 9 is not needed"},
        {"cells:\n  # . #\npieces:\n  emitter red east at a1\n  target red at c1\n", "solved in 0 actions"},
        {"cells:\n  # . #\npieces:\n  emitter red east at a1\n  relay red 2 at b1\n  target red at c1\n",
         "cannot be solved"},
        // The blue block between emitter and target lets the beam through while it turns red.
        {"cells:\n  # . # #\npieces:\n  emitter red east at a1\n  relay blue 2 at b1\n  change red at c1\n"
         "  target red at d1\n",
         "while a colour swap runs"},
        // Hints that show a step twice, or end on another step than the solution does.
        {std::string(kBoard) + "par: 2\nsolution:\n  drag c2 c1\n  drag c1 b1\nhints:\n  drag c2 c1\n"
                               "  drag c1 b1\n  drag c2 c1\n  drag c1 b1\n",
         "the hint \"drag c2 c1\" (line 14) is shown more often than the solution takes it"},
        {std::string(kBoard) + "par: 2\nsolution:\n  drag c2 c1\n  drag c1 b1\nhints:\n  drag c1 b1\n"
                               "  drag c2 c1\n",
         "the last hint (line 15) is not the solution's last step"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_TRUE(Reports(game::CheckLevel(Read(text)), expected)) << expected << "\n" << text;
}

TEST(LevelChecks, TitlesNeedAllSevenLanguagesAndTypographicApostrophes) {
    const std::string board = std::string(kBoard) + "par: 1\ntutorial\nsolution:\n  drag c2 b1\n";
    const std::string all = "title: Corner\ntitle.ru: Угол\ntitle.es: Esquina\ntitle.it: L’angolo\n"
                            "title.pt: Canto\ntitle.de: Ecke\ntitle.fr: Coin\n";
    EXPECT_TRUE(game::CheckTitles(Read(all + board)).empty());
    const std::pair<std::string, std::string> cases[] = {
        {"", "no \"title:\" line"},
        {all.substr(0, all.find("title.de")) + "title.fr: Coin\n", "no \"title.de:\" line"},
        {all + "title.it: L'angolo\n", "\"title.it:\" line has a straight apostrophe"},
    };
    for (const auto& [titles, expected] : cases)
        EXPECT_TRUE(Reports(game::CheckTitles(Read(titles + board)), expected)) << expected;
}

TEST(LevelChecks, ATrueLevelHasNoFault) {
    const auto faults = game::CheckLevel(
        Read(std::string(kBoard) + "par: 1\ntutorial\nteaches: relay\nsolution:\n  drag c2 b1\n"));
    EXPECT_TRUE(faults.empty()) << faults.front();
    // A spare emitter that the author means to be there.
    std::string decoy = kSpareEmitter;
    decoy.insert(decoy.find("west at a2") + 10, " decoy");
    const auto decoyFaults = game::CheckLevel(Read(decoy + "par: 1\ntutorial\nsolution:\n  drag c2 b1\n"));
    EXPECT_TRUE(decoyFaults.empty()) << decoyFaults.front();
}

// A red beam from a2 and a block of three holes that belongs on b2, where it splits the beam up
// and down to b3 and b1; without the target on b1 the split is not needed.
constexpr const char* kSplit = R"(
cells:
  # # .
  # . .
  # # .
pieces:
  emitter red east at a2
  target red at b3
  relay red 3 turn 180 at c2
)";
// Two red beams and two targets, one block to set in the way of the one from below to turn it.
constexpr const char* kTwins = R"(
cells:
  # . #
  # . #
  # # #
pieces:
  emitter red east at a3
  emitter red north at b1
  target red at c3
  target red at c2
  relay red 2 at b3
)";
// The mark on c1 needs a second block, or starts covered by it.
constexpr const char* kCover = R"(
cells:
  . # .
  # . *
pieces:
  emitter red east at a1
  relay red 2 turn 180 at c2
  target red at b2
)";

TEST(LevelChecks, ATaughtWordHoldsOnlyWhereEveryShortestSolutionNeedsIt) {
    const std::string oneAction = "par: 1\ntutorial\nsolution:\n";
    const struct {
        std::string text;
        std::string word;
        bool needed;
    } cases[] = {
        {kSplit + std::string("  target red at b1\n") + oneAction + "  drag c2 b2\n", "split", true},
        {kSplit + oneAction + "  drag c2 b2\n", "split", false},
        {kTwins + oneAction + "  drag b3 b2\n", "twin", true},
        // The beam from a1 lights b1 by itself, and the one from a2 need not split (so a1 is a
        // spare, marked as such).
        {kSplit + std::string("  target red at b1\n  emitter red east at a1 decoy\n") + oneAction +
             "  drag c2 b2\n",
         "twin", false},
        {kCover + std::string("  relay blue 2 at a2\npar: 2\nsolution:\n  drag c2 b1\n  drag a2 c1\n"),
         "cover", true},
        {kCover + std::string("  relay blue 2 at c1\n") + oneAction + "  drag c2 b1\n", "cover", false},
    };
    for (const auto& [text, word, needed] : cases) {
        const std::string level = text + "teaches: " + word + "\n";
        const auto faults = game::CheckLevel(Read(level));
        EXPECT_EQ(faults.size(), needed ? 0u : 1u) << level << (faults.empty() ? "" : faults.front());
        EXPECT_EQ(Reports(faults, "without " + word), !needed) << level;
    }
}

TEST(LevelChecks, EmittersFaceEveryWayOverTheSet) {
    auto facing = [](const std::string& way) {
        return Read("cells:\n  # . #\npieces:\n  emitter red " + way + " at a1\n  target red at c1\n");
    };
    EXPECT_TRUE(
        game::CheckFacings({facing("east"), facing("north"), facing("west"), facing("south")}).empty());
    const auto faults = game::CheckFacings({facing("east"), facing("west"), facing("east")});
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_TRUE(Reports(faults, "faces north"));
    EXPECT_TRUE(Reports(faults, "faces south"));
}

TEST(LevelChecks, ParMayFallOnlyWhereAMechanicIsNew) {
    auto level = [](int par, std::string teaches) {
        game::LevelDescription made;
        made.par = par;
        if (!teaches.empty()) made.teaches = {teaches};
        return made;
    };
    EXPECT_TRUE(
        game::CheckCurve({level(1, "relay"), level(3, ""), level(2, "portal"), level(4, "")}).empty());
    EXPECT_EQ(game::CheckCurve({level(1, "relay"), level(3, ""), level(2, "relay")}).size(), 1u);
    std::vector<game::LevelDescription> twoWorlds(game::kLevelsPerWorld, level(5, ""));
    twoWorlds.push_back(level(2, ""));
    EXPECT_TRUE(game::CheckCurve(twoWorlds).empty());
}

TEST(BoardModel, BeamsFollowTheHandOffRules) {
    const std::pair<std::string, bool> cases[] = {
        // A portal's second end that points back at its own main end does not feed it.
        {"cells:\n  # . . #\npieces:\n  emitter red east at a1\n  portal red 1 east at b1 exit c1 turn 180\n"
         "  target red at d1\n",
         false},
        // A portal carries the beam on from wherever its second end stands.
        {"cells:\n  . . . .\n  # . . #\npieces:\n  emitter red east at a1\n  portal red 1 east at b1 exit "
         "c2\n"
         "  target red at d1\n",
         false},
        {"cells:\n  . . . #\n  # . . .\npieces:\n  emitter red east at a1\n  portal red 1 east at b1 exit "
         "c2\n"
         "  target red at d2\n",
         true},
        // A beam of another colour stops at a block; a target of another colour stops a beam.
        {"cells:\n  # . #\npieces:\n  emitter red east at a1\n  relay blue 4 at b1\n  target red at c1\n",
         false},
        {"cells:\n  # # #\npieces:\n  emitter red east at a1\n  target blue at b1\n  target red at c1\n",
         false},
        // A required cell must be covered too, by any movable piece.
        {"cells:\n  # * #\npieces:\n  emitter red east at a1\n  target red at c1\n", false},
        {"cells:\n  # * #\npieces:\n  emitter red east at a1\n  relay red 4 at b1\n  target red at c1\n",
         true},
    };
    for (const auto& [text, solved] : cases)
        EXPECT_EQ(game::BoardModel(Read(text)).Solved(), solved) << text;
}

TEST(BoardModel, ButtonsTurnAndRecolourOnceAndSolvedBoardsTakeNoMoves) {
    game::BoardModel board(
        Read("cells:\n  # . . #\n  # . # .\npieces:\n  emitter red east at a1\n"
             "  relay blue 2 at b2\n  rotate back at c1\n  change red at a2\n  target red at d2\n"));
    // Dropped on the red button, the blue block turns red and spends it; then a clockwise turn.
    EXPECT_TRUE(board.Apply({game::SolutionStep::Kind::Drag, {1, 1}, {0, 1}, 0}).swapped);
    EXPECT_EQ(board.Relays()[0].colour, game::IndexOf(*game::FindColour("red")));
    EXPECT_FALSE(board.Apply({game::SolutionStep::Kind::Tap, {0, 1}, {0, 1}, 0}).accepted); // a piece on it
    EXPECT_TRUE(board.Apply({game::SolutionStep::Kind::Drag, {0, 1}, {2, 0}, 0}).accepted);
    EXPECT_TRUE(board.Buttons()[0].spent);
    EXPECT_EQ(board.Relays()[0].faces,
              game::BoardModel::TurnedFaces(game::FindKind(game::Family::Relay, "2")->faces, 90));
    EXPECT_FALSE(
        board.Apply({game::SolutionStep::Kind::Drag, {2, 0}, {3, 1}, 0}).accepted); // not a landing place
}

} // namespace
