// The board model against the game: for every shipped level, the recorded solution, a shuffle
// of it, a near miss and random lines of play are played through the real game (in-process,
// through the pointer) and through the model, and both must say alike after every action whether
// the board is solved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "app/Application.h"
#include "game/level/Autoplay.h"
#include "game/rules/BoardModel.h"
#include "game/rules/LevelFile.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using game::SolutionStep;

const fs::path kContent = fs::path(PRISM_SOURCE_DIR) / "content";

using support::ReadText;

std::vector<std::string> ShippedLevelFiles() {
    std::vector<std::string> files;
    for (const support::ShippedLevel& level : support::ShippedLevels())
        files.push_back(level.file);
    return files;
}

// The level of `text` with `steps` as its recorded solution.
std::string LevelWith(const std::string& text, const std::vector<SolutionStep>& steps) {
    std::string level = text.substr(0, text.find("solution:")) + "solution:\n";
    for (const SolutionStep& step : steps)
        level += "  " + game::StepText(step) + "\n";
    return level;
}

// The level reader refuses a recorded drag from a cell where no piece stands by then, and one
// onto a cell that is taken or takes no piece by the rule table. The game does nothing with such
// a drag (the mover's own tests show it), so it is left out of the line both of them play.
std::vector<SolutionStep> Playable(const std::string& text, std::vector<SolutionStep> steps) {
    const std::string prefix = text.substr(0, text.find("solution:")) + "solution:\n";
    const int firstStepLine = static_cast<int>(std::count(prefix.begin(), prefix.end(), '\n')) + 1;
    for (;;) {
        std::vector<std::string> errors;
        game::ParseLevel(LevelWith(text, steps), "played.level", errors);
        int refused = -1;
        for (const std::string& error : errors)
            if (error.find("no relay block or portal end stands on") != std::string::npos ||
                error.find("the game takes no piece on") != std::string::npos ||
                error.find("is taken by a relay block or portal end") != std::string::npos) {
                refused = std::stoi(error.substr(error.find(':') + 1)) - firstStepLine;
                break;
            }
        if (refused < 0 || refused >= static_cast<int>(steps.size())) return steps;
        steps.erase(steps.begin() + refused);
    }
}

// What the game showed after each step of `steps`, played on the level of `text`.
std::vector<bool> PlayInGame(const std::string& text, const std::vector<SolutionStep>& steps) {
    const std::string level = LevelWith(text, steps);
    TempFolder data;
    const fs::path file = data.Path() / "played.level";
    std::ofstream(file) << level;
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.level = file.string();
    options.frames = 60 * (4 * static_cast<long>(steps.size()) + 20);
    options.dataDir = data.Path().string();
    app::Application run(options);
    run.Run();
    return run.Player() ? run.Player()->SolvedAfterSteps() : std::vector<bool>{};
}

std::vector<bool> PlayInModel(const game::LevelDescription& level, const std::vector<SolutionStep>& steps) {
    game::BoardModel board(level);
    std::vector<bool> solved;
    for (const SolutionStep& step : steps) {
        board.Apply(step);
        solved.push_back(board.Solved());
    }
    return solved;
}

// Random lines of play: mostly actions the board takes, now and then one the game refuses (a tap
// on a plain cell; a drop on a taken cell or off the landing places, which Playable leaves out).
std::vector<SolutionStep> RandomLine(const game::LevelDescription& level, std::mt19937& random,
                                     std::size_t length) {
    game::BoardModel board(level);
    std::vector<SolutionStep> line;
    while (line.size() < length) {
        std::vector<SolutionStep> actions = board.Actions();
        if (actions.empty() || board.Solved()) break;
        SolutionStep step = actions[random() % actions.size()];
        if (random() % 6 == 0) {
            step.to = {static_cast<int>(random() % static_cast<unsigned>(level.columns)),
                       static_cast<int>(random() % static_cast<unsigned>(level.rows))};
            if (random() % 2) step.kind = SolutionStep::Kind::Tap, step.from = step.to;
        }
        board.Apply(step);
        line.push_back(step);
    }
    return line;
}

// One case per level, so that the levels play side by side.
class BoardModelAgreement : public testing::TestWithParam<std::string> {};

TEST_P(BoardModelAgreement, TheModelSaysWhatTheGameShowsAfterEveryAction) {
    const std::string& file = GetParam();
    std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(file)));
    const std::string text = ReadText(kContent / file);
    std::vector<std::string> errors;
    std::optional<game::LevelDescription> level = game::ParseLevel(text, file, errors);
    ASSERT_TRUE(level) << file;
    const std::vector<SolutionStep>& solution = level->solution;
    std::vector<std::vector<SolutionStep>> lines{solution};
    // The same steps in another order, and the solution with one step left out.
    std::vector<SolutionStep> shuffled = solution;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    lines.push_back(shuffled);
    if (solution.size() > 1) {
        std::vector<SolutionStep> nearMiss = solution;
        nearMiss.erase(nearMiss.begin() + static_cast<std::ptrdiff_t>(random() % nearMiss.size()));
        lines.push_back(nearMiss);
    }
    lines.push_back(RandomLine(*level, random, solution.size() + 2));
    for (const auto& unchecked : lines) {
        const std::vector<SolutionStep> line = Playable(text, unchecked);
        std::string played;
        for (const SolutionStep& step : line)
            played += game::StepText(step) + "; ";
        EXPECT_EQ(PlayInGame(text, line), PlayInModel(*level, line)) << file << ": " << played;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, BoardModelAgreement, testing::ValuesIn(ShippedLevelFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = fs::path(info.param).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

} // namespace
