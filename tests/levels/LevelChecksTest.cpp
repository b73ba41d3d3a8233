// What every shipped level is held to, proven by the solver: its par is the fewest actions and
// its solution's length; it is no giveaway; every piece and button is needed; what it says it
// teaches cannot be left out; par rises through a world; emitters face every way; the set meets
// its design targets.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "game/rules/LevelChecks.h"
#include "game/rules/LevelFile.h"
#include "game/rules/LevelReport.h"
#include "tests/support/ShippedLevels.h"

namespace {

namespace fs = std::filesystem;
using game::LevelDescription;

const fs::path kContent = fs::path(PRISM_SOURCE_DIR) / "content";

using support::ReadText;

struct Shipped {
    std::string file;
    std::string text;
    LevelDescription level;
};

const std::vector<Shipped>& ShippedLevels() {
    static const std::vector<Shipped> levels = [] {
        std::vector<Shipped> read;
        for (const support::ShippedLevel& shipped : support::ShippedLevels()) {
            const std::string& file = shipped.file;
            std::string text = ReadText(kContent / file);
            std::vector<std::string> errors;
            std::optional<LevelDescription> level = game::ParseLevel(text, file, errors);
            EXPECT_TRUE(level) << file << ": " << (errors.empty() ? "" : errors.front());
            if (level) read.push_back({file, text, std::move(*level)});
        }
        return read;
    }();
    return levels;
}

// One case per level, so that the solver proves the levels side by side.
class EveryLevel : public testing::TestWithParam<std::size_t> {};

TEST_P(EveryLevel, HoldsItsPar) {
    const Shipped& shipped = ShippedLevels().at(GetParam());
    for (const std::string& fault : game::CheckLevel(shipped.level))
        ADD_FAILURE() << shipped.file << ": " << fault;
    for (const std::string& fault : game::CheckTitles(shipped.level))
        ADD_FAILURE() << shipped.file << ": " << fault;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, EveryLevel, testing::Range<std::size_t>(0, ShippedLevels().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             std::string name = fs::path(ShippedLevels().at(info.param).file).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(LevelChecks, ParRisesThroughEachWorldAndEmittersFaceEveryWay) {
    std::vector<LevelDescription> levels;
    for (const Shipped& shipped : ShippedLevels())
        levels.push_back(shipped.level);
    for (const std::string& fault : game::CheckCurve(levels))
        ADD_FAILURE() << fault;
    for (const std::string& fault : game::CheckFacings(levels))
        ADD_FAILURE() << fault;
}

// The design report over the whole set: greedy odds, pure placement by world, kits told twice
// and taps three in a row.
TEST(LevelChecks, TheSetMeetsItsDesignTargets) {
    std::vector<LevelDescription> levels;
    std::vector<game::LevelReport> reports;
    for (const Shipped& shipped : ShippedLevels()) {
        levels.push_back(shipped.level);
        reports.push_back(game::ReportLevel(shipped.level));
    }
    for (const std::string& fault : game::CheckDesign(levels, reports))
        ADD_FAILURE() << fault;
}

} // namespace
