// The set's design targets over made-up levels and reports: each case keeps a set of two worlds
// just inside one target or breaks it once.
#include <gtest/gtest.h>

#include <functional>

#include "game/rules/LevelChecks.h"
#include "game/rules/LevelReport.h"

namespace {

using game::LevelDescription;
using game::LevelPiece;
using game::LevelReport;

struct Set {
    std::vector<LevelDescription> levels;
    std::vector<LevelReport> reports;
};

// Two worlds whose levels each have a kit of their own (one more target than the level before),
// teach relay, light par only by a careful hand and ask more than placement.
Set TwoWorlds() {
    Set set;
    for (std::size_t i = 0; i < 2 * game::kLevelsPerWorld; ++i) {
        LevelDescription level;
        level.title = "L" + std::to_string(i + 1);
        level.teaches = {"relay"};
        for (std::size_t target = 0; target <= i; ++target) {
            LevelPiece piece;
            piece.kind = LevelPiece::Kind::Target;
            piece.colour = &game::kColours[0];
            level.pieces.push_back(piece);
        }
        set.levels.push_back(std::move(level));
        set.reports.push_back(LevelReport{});
    }
    return set;
}

struct Case {
    const char* what;
    std::function<void(Set&)> change;
    const char* fault; // a part of the one fault expected; none when the set holds
};

const Case kCases[] = {
    {"a greedy player wins often in the first world", [](Set& s) { s.reports[5].greedyOdds = 1.0; }, nullptr},
    {"and in a world's first two levels",
     [](Set& s) { s.reports[12].greedyOdds = s.reports[13].greedyOdds = 0.9; }, nullptr},
    {"at the bound", [](Set& s) { s.reports[14].greedyOdds = game::kMostGreedyOdds; }, nullptr},
    {"above it later on", [](Set& s) { s.reports[14].greedyOdds = 0.25; }, "level 15 (L15) is solved"},
    {"three placements a world",
     [](Set& s) {
         for (std::size_t i : {0, 4, 11, 12, 20, 23})
             s.reports[i].purePlacement = true;
     },
     nullptr},
    {"four in one world",
     [](Set& s) {
         for (std::size_t i : {13, 14, 20, 23})
             s.reports[i].purePlacement = true;
     },
     "world 2 has 4 levels of pure placement (14, 15, 21, 24)"},
    {"one kit told twice", [](Set& s) { s.levels[9].pieces = s.levels[3].pieces; },
     "level 10 (L10) has the pieces of level 4 (L4)"},
    {"the kit in another colour",
     [](Set& s) {
         s.levels[9].pieces = s.levels[3].pieces;
         s.levels[9].pieces[0].colour = &game::kColours[1];
     },
     nullptr},
    {"the kit teaching something else",
     [](Set& s) {
         s.levels[9].pieces = s.levels[3].pieces;
         s.levels[9].teaches = {"relay", "split"};
     },
     nullptr},
    {"a triple tap where the cycle comes in",
     [](Set& s) {
         s.levels[7].teaches = s.levels[15].teaches = {"cycle"};
         s.reports[7].tripleTap = true;
     },
     nullptr},
    {"a triple tap in a later level of the cycle",
     [](Set& s) {
         s.levels[7].teaches = s.levels[15].teaches = {"cycle"};
         s.reports[15].tripleTap = true;
     },
     "level 16 (L16) taps one button three times"},
    {"a triple tap before any cycle", [](Set& s) { s.reports[2].tripleTap = true; }, "level 3 (L3) taps"},
};

TEST(LevelReport, TheSetsTargetsHoldUpToTheirBoundsAndNameTheLevelPastThem) {
    for (const Case& c : kCases) {
        Set set = TwoWorlds();
        c.change(set);
        const std::vector<std::string> faults = game::CheckDesign(set.levels, set.reports);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << c.what << ": " << (faults.empty() ? "" : faults.front());
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << c.what;
        EXPECT_NE(faults.front().find(c.fault), std::string::npos) << c.what << ": " << faults.front();
    }
}

} // namespace
