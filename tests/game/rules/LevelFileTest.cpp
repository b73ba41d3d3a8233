/*
 * Feeds level texts held in strings to game::ParseLevel and checks either the level it returns or
 * the faults it adds to the caller's list. Faults read name:line:column: message, with lines and
 * columns counted from 1, so adding or moving a line in a sample text shifts the numbers expected
 * of it. Several tests build on one good level and append lines to its end, where its solution
 * section is still open. The parsed level also goes on to HintSteps and DrawBoard, and the last
 * test puts a time limit on reading and drawing together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "game/rules/LevelFile.h"

namespace {

constexpr const char* kGood = R"(# two rows
title: Corner
cells:
  . * #
  # . .
pieces:
  emitter red east at a1
  relay red 3 turn 90 at b1
  portal blue 2a north at b2 exit a2 turn 180
  target red at c2
solution:
  drag b1 c1
  tap a2
)";

// The lower text row is row one: a1 is the "#" that opens "# . .", and the "*" above b1 is b2, or
// {1, 1} counted from zero.
TEST(LevelFile, ReadsCellsPiecesAndSolutionWithRowOneAtTheBottom) {
    std::vector<std::string> errors;
    auto level = game::ParseLevel(kGood, "corner.level", errors);
    // A failed ASSERT leaves the test, so the level is not dereferenced when it is missing. The
    // message checks for an empty list first, since front() on an empty vector is undefined.
    ASSERT_TRUE(level) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(level->title, "Corner");
    EXPECT_EQ(level->titles[game::kEnglishTitle], "Corner");
    // Another language's title, on a line of its own anywhere.
    auto titled = game::ParseLevel(std::string(kGood) + "title.fr: Le coin\n", "corner.level", errors);
    ASSERT_TRUE(titled);
    EXPECT_EQ(titled->titles[5], "Le coin"); // French
    EXPECT_EQ(titled->titles[0], "");        // Russian: none written
    EXPECT_EQ(level->columns, 3);
    EXPECT_EQ(level->rows, 2);
    EXPECT_EQ(level->CellAt({0, 0}), game::CellKind::Plinth);
    EXPECT_EQ(level->CellAt({1, 1}), game::CellKind::Required);
    // Pieces keep the order of the file: 0 emitter, 1 relay, 2 portal, 3 target. The size is
    // asserted before they are indexed.
    ASSERT_EQ(level->pieces.size(), 4u);
    EXPECT_EQ(level->pieces[1].turn, 90);
    EXPECT_EQ(level->pieces[2].variant->code, "2a");
    // The file's compass word "north" is held as the travel word "down".
    EXPECT_EQ(level->pieces[2].facing->travel, "down");
    EXPECT_EQ(level->pieces[2].exit, (game::CellPosition{0, 1}));
    ASSERT_EQ(level->solution.size(), 2u);
    // c1 is column 2, row 0, counted from zero.
    EXPECT_EQ(level->solution[0].to, (game::CellPosition{2, 0}));
    EXPECT_EQ(level->solution[1].kind, game::SolutionStep::Kind::Tap);
}

TEST(LevelFile, FaultsNameTheirLineAndColumn) {
    std::string wide;
    // One column more than the 26 allowed. The case puts one space before it, so the first cell
    // falls on column 3, where the fault is expected.
    for (int column = 0; column < 27; ++column)
        wide += " .";
    // Each text is paired with a part of one fault. In "  target pink at a1" two spaces, "target"
    // and a space fill columns 1 to 9, which puts "pink" at column 10.
    const std::pair<std::string, std::string> cases[] = {
        {"cells:\n  . x\npieces:\n  target red at a1\n", "f.level:2:5: a cell is"},
        {"cells:\n  # .\npieces:\n  target pink at a1\n", "f.level:4:10: \"pink\" is not"},
        {"cells:\n  # .\npieces:\n  relay red z at b1\n  target red at a1\n",
         "f.level:4:13: \"z\" is not one of"},
        {"cells:\n  # .\npieces:\n  emitter red up at a1\n  target red at a1\n", "a direction is north"},
        {"cells:\n  # .\npieces:\n  target red at a1\n  relay red 2 at a1\n",
         "a movable piece stands on a floor cell"},
        {"cells:\n  # .\npieces:\n  target red at b1\n", "emitters, targets and buttons stand on a plinth"},
        {"cells:\n  . .\n  .\npieces:\n  target red at a1\n", "this row has 1 cells"},
        {"cells:\n  # .\npieces:\n  target red at a1\nsolution:\n  drag a1\n", "f.level:6:3: a step is"},
        {"cells:\n  # .\n", "the level has no target"},
        {"cells:\n  #. .\npieces:\n  target red at a1\n", "f.level:2:3: cells are written apart"},
        {"cells:\n  # .\npieces:\n  target red at a1\n  relay red 2 at a1\n",
         "f.level:5:18: a movable piece"},
        {"cells:\n  # .\npieces:\n  target red at a1\n  target red at a1\n",
         "f.level:5:17: a1 is already taken"},
        {"cells:\n  # .\npieces:\n  portal red 2 north at b1 exit c1\n  target red at a1\n",
         "f.level:4:33: c1 is off the board"},
        {"title: none\n", "f.level:1:1: the level has no \"cells:\" rows"},
        {"cells:\n  # . .\npieces:\n  target red at a1\n  relay red 2 at b1\nsolution:\n  drag c1 b1\n",
         "f.level:7:8: no relay block or portal end stands on c1"},
        {"cells:\n  # .\npieces:\n  target red at a1\n", "f.level:4:1: the level has no \"solution:\" steps"},
        {"cells:\n " + wide + "\n", "f.level:2:3: a board has at most 26 columns"},
        {"cells:\n  # .\npieces:\n  target red at a1\n  relay red 2 at b1\nsolution:\n  drag b1 " +
             std::string(5 << 20, 'x') + "\n",
         "(5242880 characters)"},
    };
    for (const auto& [text, expected] : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(game::ParseLevel(text, "f.level", errors)) << text;
        bool found = false;
        // Many of these texts lack a solution or an emitter as well, so the expected fault may
        // stand anywhere among others.
        for (const auto& error : errors)
            found |= error.find(expected) != std::string::npos;
        EXPECT_TRUE(found) << "expected \"" << expected << "\" among faults of:\n" << text;
    }
}

} // namespace

namespace {

TEST(LevelFile, HintsAreStepsOfTheSolution) {
    struct Case {
        const char* hints;
        const char* fault; // "" when the level is read
    };
    // The refused drags are near misses of "drag b1 c1": one changes the destination, another
    // swaps the ends. A well-formed hint that is not in the solution is reported at column 1, a
    // malformed one at column 3, where its word starts.
    const Case cases[] = {
        {"hints:\n  tap a2\n  drag b1 c1\n", ""},
        {"hints:\n  drag b1 c2\n", "corner.level:15:1: the hint \"drag b1 c2\" is no step of the solution"},
        {"hints:\n  tap b1\n", "corner.level:15:1: the hint \"tap b1\" is no step of the solution"},
        {"hints:\n  drag c1 b1\n", "corner.level:15:1: the hint \"drag c1 b1\" is no step of the solution"},
        {"hints:\n  jump a2\n", "corner.level:15:3: a step is \"drag FROM TO\" or \"tap AT\""},
    };
    for (const Case& c : cases) {
        // Adds the hint text to every failure message of this pass of the loop.
        SCOPED_TRACE(c.hints);
        std::vector<std::string> errors;
        auto level = game::ParseLevel(std::string(kGood) + c.hints, "corner.level", errors);
        if (*c.fault) {
            EXPECT_FALSE(level);
            // Exactly one fault: a bad hint must not set off others.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors.front(), c.fault);
            continue;
        }
        ASSERT_TRUE(level) << errors.front();
        ASSERT_EQ(level->hints.size(), 2u);
        // The hints are written tap first, the reverse of the solution, so sorting them into
        // solution order would fail here.
        EXPECT_EQ(level->hints[0], level->solution[1]); // in file order
        EXPECT_EQ(level->hints[1], level->solution[0]);
    }
}

// Alike hint lines that follow each other are one marker, standing for the steps they show.
TEST(LevelFile, AlikeHintLinesInARowAreOneMarker) {
    // The two extra taps come before "hints:" and so lengthen the solution to a drag at index 0
    // and taps at 1, 2 and 3. The three hint taps then make one marker with count 3 and
    // solutionIndex 3.
    const std::string text = std::string(kGood) + "  tap a2\n  tap a2\nhints:\n  drag b1 c1\n  tap a2\n"
                                                  "  tap a2\n  tap a2\n";
    std::vector<std::string> errors;
    auto level = game::ParseLevel(text, "corner.level", errors);
    ASSERT_TRUE(level) << errors.front();
    const std::vector<game::HintStep> steps = game::HintSteps(*level);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].step, level->solution[0]);
    EXPECT_EQ(steps[0].count, 1);
    EXPECT_EQ(steps[0].solutionIndex, 0u);
    EXPECT_EQ(steps[1].step, level->solution[1]);
    EXPECT_EQ(steps[1].count, 3);
    EXPECT_EQ(steps[1].solutionIndex, 3u) << "the last of the taps it stands for";
}

} // namespace

// A recorded drop that the game refuses would leave the level unplayable as recorded: the cell
// must take a piece, by the rule table, and stand empty.
TEST(LevelFile, ARecordedDropTheGameRefusesIsAFault) {
    constexpr const char* kBoard = "cells:\n  # . # . - #\npieces:\n  emitter red east at a1\n"
                                   "  relay red 2 at b1\n  relay blue 2 at d1\n  target red at c1\n"
                                   "  change blue at f1\nsolution:\n";
    const std::pair<std::string, std::string> cases[] = {
        {"drag b1 a1", "f.level:10:11: the game takes no piece on a1 (a plinth)"},
        {"drag b1 c1", "f.level:10:11: the game takes no piece on c1 (a plinth)"},
        {"drag b1 e1", "f.level:10:11: the game takes no piece on e1 (no cell)"},
        {"drag b1 d1", "f.level:10:11: d1 is taken by a relay block or portal end at this step"},
    };
    for (const auto& [step, expected] : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(game::ParseLevel(std::string(kBoard) + "  " + step + "\n", "f.level", errors)) << step;
        // The whole list is compared, so a refused drop must give this one fault and no other.
        EXPECT_EQ(errors, (std::vector<std::string>{expected})) << step;
    }
    // A button's plinth takes a piece, and a cell left by one takes the next.
    std::vector<std::string> errors;
    // The second drag passes only if occupancy follows the steps: b1 held a relay at the start and
    // is empty once the first drag has moved it to f1.
    EXPECT_TRUE(game::ParseLevel(std::string(kBoard) + "  drag b1 f1\n  drag d1 b1\n", "f.level", errors))
        << (errors.empty() ? "" : errors.front());
}

TEST(LevelFile, ALevelWithoutAnEmitterIsAFault) {
    std::vector<std::string> errors;
    EXPECT_FALSE(game::ParseLevel("cells:\n  # . .\npieces:\n  target red at a1\n  relay red 2 at b1\n"
                                  "solution:\n  drag b1 c1\n",
                                  "f.level", errors));
    // The fault carries the position of the text's last line, 7, as there is no emitter line to
    // point at. Other faults may stand beside it.
    EXPECT_NE(std::find(errors.begin(), errors.end(), "f.level:7:1: the level has no emitter"), errors.end());
}

TEST(LevelFile, ReadsAByteOrderMarkAndAFinalLineWithoutABreak) {
    // These three bytes are the UTF-8 byte order mark.
    std::string text = "\xEF\xBB\xBF" + std::string(kGood);
    // Drops the closing line break, so the text ends right after "tap a2".
    text.pop_back();
    std::vector<std::string> errors;
    EXPECT_TRUE(game::ParseLevel(text, "bom.level", errors)) << (errors.empty() ? "" : errors.front());
}

TEST(LevelFile, AnOffBoardTapIsReportedOnce) {
    std::vector<std::string> errors;
    EXPECT_FALSE(game::ParseLevel(
        "cells:\n  # # .\npieces:\n  target red at a1\n  emitter red east at b1\nsolution:\n  tap c9\n",
        "f.level", errors));
    // Comparing the whole list shows that c9 does not also draw a fault for having nothing on it
    // to tap.
    EXPECT_EQ(errors, (std::vector<std::string>{"f.level:7:7: c9 is off the board"}));
}

TEST(LevelFile, ReadingAndDrawingAreLinearInThePieces) {
    // Nearly 100,000 relay blocks on a 20 x 5000 board: quadratic work would take minutes here.
    constexpr int kColumns = 20, kRows = 5000;
    std::string text = "cells:\n";
    // Rows are written from the top down, so the last one, r == kRows - 1, is row one; its first
    // two cells are the plinths a1 and b1.
    for (int r = 0; r < kRows; ++r) {
        text += " ";
        for (int c = 0; c < kColumns; ++c)
            text += r == kRows - 1 && c < 2 ? " #" : " .";
        text += "\n";
    }
    text += "pieces:\n  target red at a1\n  emitter red east at b1\n";
    // Every floor cell holds a block but a2, where the solution sets one down.
    for (int r = 1; r <= kRows; ++r)
        for (int c = r == 1 ? 2 : 0; c < kColumns; ++c)
            if (r != 2 || c != 0) text += "  relay red 2 at " + game::CellName({c, r - 1}) + "\n";
    text += "solution:\n  drag c1 a2\n";
    // The clock starts after the text is built, so only reading and drawing count towards the
    // limit.
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> errors;
    auto level = game::ParseLevel(text, "big.level", errors);
    ASSERT_TRUE(level) << errors.front();
    // Row one gives 18 relays and the other 4,999 rows 20 each, less one for a2: 99,997. The
    // target and emitter make 99,999, one piece for each cell but a2.
    EXPECT_EQ(level->pieces.size(), std::size_t{kColumns * kRows - 1});
    EXPECT_FALSE(game::DrawBoard(*level).empty());
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 5.0);
}
