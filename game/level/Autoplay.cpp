#include "game/level/Autoplay.h"

#include <random>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShownButton.h"
#include "game/level/LevelScene.h"
#include "game/rules/BoardModel.h"
#include "game/world/StoreKeys.h"

namespace game {
namespace {

constexpr double kSettleSeconds = 3.0; // a colour swap takes about 2.4 s
constexpr double kSolveSeconds = 5.0;  // for the board to show the finish control
constexpr double kLeaveSeconds = 2.0;  // for the end panel and the next scene
constexpr double kEnterSeconds = 10.0; // for the level's scene to load and its ready delay to end
constexpr int kDragFrames = 12;
constexpr float kFarTap = 0.3f; // of a cell, from a button's centre away from the camera

} // namespace

Autoplay::Autoplay(engine::World& world, engine::InputSystem& input, LevelDescription level, int sceneIndex,
                   std::string leaveBy)
    : world_(world), input_(input), level_(std::move(level)), sceneIndex_(sceneIndex),
      leaveBy_(std::move(leaveBy)) {
    // One answer a step, room made now: the steps are played after the entrance.
    solvedAfterSteps_.reserve(level_.solution.size());
    input_.SetSource(&pointer_);
    world_.AddSystem(*this);
    world_.SetService<MachinePlay>(this);
}

std::vector<SolutionStep> Autoplay::ShuffledSteps(const LevelDescription& level, std::uint64_t seed) {
    constexpr int kDraws = 64;
    const std::vector<SolutionStep>& recorded = level.solution;
    auto solves = [&](const std::vector<SolutionStep>& steps) {
        BoardModel board(level);
        // A solved board takes no more moves.
        for (const SolutionStep& step : steps)
            if (!board.Apply(step).accepted) return false;
        return board.Solved();
    };
    // Drawn by hand rather than by std::shuffle, whose draws differ between standard libraries.
    std::mt19937_64 random(seed);
    std::vector<SolutionStep> steps = recorded;
    for (int draw = 0; draw < kDraws && BoardModel::Fits(level); ++draw) {
        for (std::size_t i = steps.size(); i > 1; --i)
            std::swap(steps[i - 1], steps[random() % i]);
        if (steps != recorded && solves(steps)) return steps;
    }
    return recorded;
}

Autoplay::~Autoplay() {
    if (world_.GetService<MachinePlay>() == this) world_.SetService<MachinePlay>(nullptr);
    world_.RemoveSystem(*this);
    input_.SetSource(nullptr);
}

bool Autoplay::PressControl(engine::World& world, engine::ScriptedPointer& pointer,
                            std::string_view operation) {
    const auto* screen = world.GetService<engine::Screen>();
    engine::Button* found = engine::ShownButton(world, operation);
    if (!found || !screen) return false;
    const auto* rect = found->Owner().GetComponent<engine::RectTransform>();
    if (!rect) return false;
    engine::UiRectangle placed = rect->ScreenRect(*screen);
    glm::vec2 centre = (placed.min + placed.max) * 0.5f;
    pointer.Press(centre);
    pointer.Release(centre);
    return true;
}

bool Autoplay::FinishShown() const {
    const engine::SceneObject* next = world_.Find("Next");
    return next && next->ActiveInHierarchy();
}

bool Autoplay::GameEndShown() const {
    const engine::SceneObject* endGame = world_.Find("EndGame");
    return endGame && endGame->ActiveInHierarchy();
}

bool Autoplay::QueueStep(engine::World& world, engine::ScriptedPointer& pointer,
                         const LevelDescription& level, const SolutionStep& step) {
    const engine::Camera* camera = engine::Camera::Main(world);
    const auto* screen = world.GetService<engine::Screen>();
    if (!camera || !screen) return false;
    glm::vec3 lift(0.0f, kPieceHeight, 0.0f);
    if (step.kind == SolutionStep::Kind::Tap) {
        // On the far part of the button, as a finger taps where the button shows: a piece on the
        // cell in front of it hides its near half from the camera.
        const CellPosition next{step.from.column, step.from.row + 1};
        const float pitch = glm::length(CellCentre(level, next) - CellCentre(level, step.from));
        glm::vec3 away = camera->Owner().Forward();
        away.y = 0.0f;
        if (glm::length(away) > 0.0f) away = glm::normalize(away);
        glm::vec3 at = CellCentre(level, step.from) + away * (kFarTap * pitch);
        pointer.PressOver(*camera, *screen, at);
        pointer.Idle(2);
        pointer.ReleaseOver(*camera, *screen, at);
        return true;
    }
    // Picked up over the piece, carried across, let go over the cell it is to stand on.
    glm::vec3 from = CellCentre(level, step.from) + lift;
    glm::vec3 to = CellCentre(level, step.to) + lift;
    pointer.PressOver(*camera, *screen, from);
    pointer.MoveOver(*camera, *screen, from);
    for (int i = 1; i <= kDragFrames; ++i)
        pointer.MoveOver(*camera, *screen, from + (to - from) * (float(i) / kDragFrames));
    pointer.MoveOver(*camera, *screen, to);
    pointer.MoveOver(*camera, *screen, to);
    pointer.ReleaseOver(*camera, *screen, to);
    return true;
}

void Autoplay::InputPhase(engine::World& world) {
    if (result_ || !pointer_.Done()) return;
    const double now = world.Time();
    if (settleAfterPointer_) {
        settleAfterPointer_ = false;
        waitUntil_ = now + kSettleSeconds;
    }
    if (now < waitUntil_) return;
    switch (phase_) {
    case Phase::WaitScene:
        // The level's mover clears "Ready" as the scene is made, so from here on it is this level's.
        if (world.SceneBuildIndex() == sceneIndex_ && !world.SceneRequested()) {
            phase_ = Phase::WaitReady;
            deadline_ = now + kEnterSeconds;
        } else if (now > kEnterSeconds) {
            result_ = false;
        }
        break;
    case Phase::WaitReady:
        if (world.Store().GetString(game::key::Ready) == game::stored::Yes)
            phase_ = Phase::Play;
        else if (now > deadline_)
            result_ = false;
        break;
    case Phase::Play:
        if (nextStep_ > 0) solvedAfterSteps_.push_back(FinishShown());
        if (nextStep_ < level_.solution.size()) {
            if (!QueueStep(world_, pointer_, level_, level_.solution[nextStep_])) break;
            carrying_ = level_.solution[nextStep_].kind != SolutionStep::Kind::Tap;
            ++nextStep_;
            settleAfterPointer_ = true;
        } else {
            phase_ = Phase::WaitSolved;
            waitUntil_ = now;
        }
        break;
    case Phase::WaitSolved:
        if (FinishShown())
            phase_ = Phase::PressFinish;
        else if (now > waitUntil_ + kSolveSeconds)
            result_ = false;
        break;
    case Phase::PressFinish:
        if (!PressControl(world_, pointer_, "SetEndLevel")) result_ = false;
        phase_ = Phase::PressNext;
        waitUntil_ = now + 0.5;
        break;
    case Phase::PressNext:
        // The last level offers no next level: the end of the game shows with its result.
        if (!GameEndShown() && !PressControl(world_, pointer_, leaveBy_)) result_ = false;
        phase_ = Phase::WaitLeave;
        deadline_ = now + kLeaveSeconds;
        break;
    case Phase::WaitLeave: {
        // The next scene is asked for at once and replaces this one a frame later.
        if (world.SceneRequested() || GameEndShown())
            result_ = true;
        else if (now > deadline_)
            result_ = false;
        break;
    }
    }
}

} // namespace game
