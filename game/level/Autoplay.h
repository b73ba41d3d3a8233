#pragma once
// Plays a level's recorded solution through the real pointer path, then ends the level through
// its own controls as a player would: the finish control, then the end panel's next-level button.
// It starts once the scene it plays exists and that scene's ready delay is over, so that a "Ready"
// left in the store by an earlier run is never taken for this level's. Done once the next scene
// starts loading or the end-of-game panel shows; failed if the board was not solved in time.
// While it lives it is the world's MachinePlay.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "game/rules/LevelFile.h"
#include "game/world/MachinePlay.h"

namespace engine {
class InputSystem;
class World;
} // namespace engine

namespace game {

class Autoplay : public engine::FrameSystem, public MachinePlay {
public:
    // `sceneIndex` is the build index under which the level's scene is loaded; `leaveBy` is the end
    // panel's control pressed once the level is solved.
    Autoplay(engine::World& world, engine::InputSystem& input, LevelDescription level, int sceneIndex,
             std::string leaveBy = "NextLevel");
    ~Autoplay() override;

    // The recorded steps in an order drawn from `seed` that the board model proves still solves
    // the level (each step taken, the board solved after the last and not before), other than the
    // recorded order; the recorded order where none of the orders drawn does.
    static std::vector<SolutionStep> ShuffledSteps(const LevelDescription& level, std::uint64_t seed);

    void InputPhase(engine::World& world) override;
    // nullopt while it plays; then whether the level was solved and ended.
    std::optional<bool> Result() const { return result_; }
    bool Playing() const override { return !result_; }
    // Whether the finish control showed once each step had played out, step by step.
    const std::vector<bool>& SolvedAfterSteps() const { return solvedAfterSteps_; }
    // Whether the board has been seen solved, with its finish control showing.
    bool Solved() const { return phase_ >= Phase::PressFinish; }
    // Whether the level's entrance is over and its end panel has not yet been left.
    bool PastEntrance() const { return phase_ >= Phase::Play && phase_ <= Phase::PressNext; }
    // Whether a piece is being carried across the board.
    bool Carrying() const { return carrying_ && !pointer_.Done(); }

    // The pointer lines a finger plays: a press and release on the shown, interactable button
    // bound to `operation`; a step of `level` on its board. False, with nothing queued, when there
    // is no such button, or no camera to aim through.
    static bool PressControl(engine::World& world, engine::ScriptedPointer& pointer,
                             std::string_view operation);
    static bool QueueStep(engine::World& world, engine::ScriptedPointer& pointer,
                          const LevelDescription& level, const SolutionStep& step);

private:
    enum class Phase { WaitScene, WaitReady, Play, WaitSolved, PressFinish, PressNext, WaitLeave };
    bool FinishShown() const;
    bool GameEndShown() const;

    engine::World& world_;
    engine::InputSystem& input_;
    engine::ScriptedPointer pointer_;
    LevelDescription level_;
    int sceneIndex_;
    std::string leaveBy_;
    Phase phase_ = Phase::WaitScene;
    std::size_t nextStep_ = 0;
    double waitUntil_ = 0.0;
    // The settle wait of a step counts from when its pointer lines have all played: at a low
    // frame rate a drag takes a good part of the wait by itself.
    bool settleAfterPointer_ = false;
    bool carrying_ = false; // the last step queued carries a piece
    double deadline_ = 0.0;
    std::optional<bool> result_;
    std::vector<bool> solvedAfterSteps_;
};

} // namespace game
