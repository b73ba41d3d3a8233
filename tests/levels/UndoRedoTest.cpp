// Undo and redo on every shipped level: random play through the real pointer, with the top bar's
// undo and redo controls pressed in between. After every undo the board (every piece's place,
// turn, colour and hole words, every button's colour, direction and spent state) is exactly what
// it was before the undone move, and after every redo what it was after it; an action the board
// refuses changes nothing; and the move count is the board model's count of accepted actions.
// At the end every move is undone back to the level's start and redone to the last board.
//
// PRISM_UNDO_ACTIONS sets the random actions per level (200 by default) for a longer run.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "game/beam/Portal.h"
#include "game/beam/RelayBlock.h"
#include "game/interaction/ColourButton.h"
#include "game/interaction/MoveHistory.h"
#include "game/interaction/RotateButton.h"
#include "game/level/Autoplay.h"
#include "game/rules/BoardModel.h"
#include "game/rules/LevelFile.h"
#include "game/world/StoreKeys.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/ShippedRun.h"

namespace {

using game::SolutionStep;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMostSettleFrames = 60 * 20;

// The board as the player can tell it, written out so that a difference reads plainly. Poses are
// written to the last bit.
std::string BoardState(engine::World& world) {
    std::vector<std::string> lines;
    auto pose = [](std::ostringstream& out, const engine::SceneObject& object) {
        const glm::vec3 at = object.Position();
        const glm::quat turn = object.Rotation();
        out.precision(9);
        out << " at " << at.x << "," << at.y << "," << at.z << " turn " << turn.w << "," << turn.x << ","
            << turn.y << "," << turn.z << " tag " << object.Tag();
    };
    world.ForEachObject([&](engine::SceneObject& object) {
        if (!object.ActiveInHierarchy()) return;
        std::ostringstream out;
        if (const auto* relay = object.GetComponent<game::BeamRelay>()) {
            out << (object.GetComponent<game::Portal>() ? "portal " : "block ") << relay->colour;
            pose(out, object);
            for (const game::BeamFace& face : relay->faces)
                out << " face " << face.hole.Text() << "/" << face.output.Text();
            if (const auto* portal = object.GetComponent<game::Portal>()) {
                out << " entry " << portal->entryDirection;
                if (portal->secondEnd) {
                    out << " second";
                    pose(out, *portal->secondEnd);
                }
            }
        } else if (const auto* rotate = object.GetComponent<game::RotateButton>()) {
            out << "rotate button" << (rotate->Live() ? " live" : " spent")
                << (rotate->FacesBack() ? " back" : " forward");
            pose(out, object);
        } else if (const auto* change = object.GetComponent<game::ColourButton>()) {
            out << "colour button " << change->colour << (change->Live() ? " live" : " spent");
            pose(out, object);
        } else {
            return;
        }
        lines.push_back(out.str());
    });
    std::sort(lines.begin(), lines.end());
    std::string state;
    for (const std::string& line : lines)
        state += line + "\n";
    return state;
}

int ActionsPerLevel() {
    const char* set = std::getenv("PRISM_UNDO_ACTIONS");
    return set ? std::atoi(set) : 200;
}

class UndoRedo : public testing::TestWithParam<support::ShippedLevel> {
protected:
    // Plays the frames until the pointer lines are done and the board and the history are still.
    void Settle() {
        int still = 0;
        for (int frame = 0; frame < kMostSettleFrames && still < 2; ++frame) {
            run.world.Step(kFrame);
            still = pointer.Done() && history()->Still() ? still + 1 : 0;
        }
        ASSERT_EQ(still, 2) << "the board did not come to rest";
    }
    game::MoveHistory* history() {
        const engine::Camera* camera = engine::Camera::Main(run.world);
        return camera ? camera->Owner().GetComponent<game::MoveHistory>() : nullptr;
    }
    // Presses the top bar's control; a control that cannot be pressed now (nothing to undo) is
    // pressed in vain, as a finger would.
    void Press(const char* operation) {
        game::Autoplay::PressControl(run.world, pointer, operation);
        Settle();
    }

    support::ShippedRun run;
    engine::ScriptedPointer pointer;
};

TEST_P(UndoRedo, EveryUndoGivesBackTheBoardBeforeAndEveryRedoTheBoardAfter) {
    const support::ShippedLevel& shipped = GetParam();
    run.input.SetSource(&pointer);
    // The board with its first-meeting cards met: the pointer lines are aimed at the board as it
    // is framed when they start, and a card makes the board move aside until it is dismissed.
    for (std::string_view mechanic : game::kMechanics)
        run.world.Store().SetInt(game::key::PerMechanic(game::key::CardShown, mechanic), 1);
    std::optional<game::LevelDescription> level = run.LoadLevel(shipped.buildIndex);
    ASSERT_TRUE(level);
    ASSERT_TRUE(game::BoardModel::Fits(*level));
    for (int frame = 0; frame < 600 && run.world.Store().GetString(game::key::Ready) != game::stored::Yes;
         ++frame)
        run.world.Step(kFrame);
    ASSERT_NE(history(), nullptr);
    Settle();

    // boards[i] and models[i]: the board after i moves of the line that stands.
    std::vector<std::string> boards{BoardState(run.world)};
    std::vector<game::BoardModel> models{game::BoardModel(*level)};
    std::vector<std::string> line{""}; // line[i]: the move that led to boards[i]
    std::size_t moves = 0;
    std::mt19937 random(static_cast<unsigned>(shipped.buildIndex) * 7919u + 1u);
    auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const int actions = ActionsPerLevel();
    for (int action = 0; action < actions; ++action) {
        const std::size_t kind = below(10);
        if (kind < 6) {
            // Mostly an action the board takes; now and then a drag to any cell or a tap on any
            // cell, which it may refuse. None that solves the board: undo is off then.
            const game::BoardModel& board = models[moves];
            std::vector<SolutionStep> taken = board.Actions();
            if (taken.empty()) continue;
            SolutionStep step = taken[below(taken.size())];
            if (below(5) == 0) {
                step.to = {static_cast<int>(below(static_cast<std::size_t>(level->columns))),
                           static_cast<int>(below(static_cast<std::size_t>(level->rows)))};
                if (below(2) == 0) step.kind = SolutionStep::Kind::Tap, step.from = step.to;
            }
            game::BoardModel after = board;
            const game::BoardModel::Outcome outcome = after.Apply(step);
            if (after.Solved() || outcome.solvedOnlyWhileSwapping) continue;
            ASSERT_TRUE(game::Autoplay::QueueStep(run.world, pointer, *level, step));
            Settle();
            if (outcome.accepted) {
                ++moves;
                boards.resize(moves);
                models.erase(models.begin() + static_cast<std::ptrdiff_t>(moves), models.end());
                boards.push_back(BoardState(run.world));
                line.resize(moves);
                line.push_back(game::StepText(step));
                models.push_back(after);
            }
            ASSERT_EQ(history()->Moves(), static_cast<int>(moves))
                << "after " << game::StepText(step) << " (" << (outcome.accepted ? "taken" : "refused")
                << " by the board model) on\n"
                << boards[moves] << "the board now\n"
                << BoardState(run.world);
            ASSERT_EQ(BoardState(run.world), boards[moves]) << "after " << game::StepText(step);
        } else if (kind < 9) {
            Press("Undo");
            if (moves > 0) --moves;
            ASSERT_EQ(history()->Moves(), static_cast<int>(moves));
            ASSERT_EQ(BoardState(run.world), boards[moves])
                << "after an undo of " << line[moves + 1] << ", back to move " << moves;
        } else {
            Press("Redo");
            if (moves + 1 < boards.size()) ++moves;
            ASSERT_EQ(history()->Moves(), static_cast<int>(moves));
            ASSERT_EQ(BoardState(run.world), boards[moves]) << "after a redo, on to move " << moves;
        }
    }
    while (moves > 0) {
        Press("Undo");
        --moves;
        ASSERT_EQ(BoardState(run.world), boards[moves]) << "undoing all, back to move " << moves;
    }
    while (moves + 1 < boards.size()) {
        Press("Redo");
        ++moves;
        ASSERT_EQ(BoardState(run.world), boards[moves]) << "redoing all, on to move " << moves;
    }
    EXPECT_EQ(run.world.Store().GetInt(game::key::PerLevel(game::key::LevelAttempts, shipped.buildIndex)), 1)
        << "undo and redo take no attempt";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, UndoRedo, testing::ValuesIn(support::ShippedLevels()),
                         [](const testing::TestParamInfo<support::ShippedLevel>& info) {
                             std::string name = std::filesystem::path(info.param.file).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

} // namespace
