/*
 * Plays a level from its written solution by key presses alone. PollKeys is a state machine: it
 * waits for the stored ready flag, works through the solution steps, presses the two closing
 * buttons and then stays silent. Walk and Press add at most one key per call and return whether
 * they have arrived, so a long walk or a search for a button spreads over many polls, each reading
 * the cursor or focus afresh.
 */
#include "tests/support/KeyboardPlayer.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelScene.h"
#include "game/world/StoreKeys.h"

namespace support {

using engine::Key;

KeyboardPlayer::KeyboardPlayer(engine::World& world, game::LevelDescription level)
    : world_(world), level_(std::move(level)) {}

engine::KeyPresses KeyboardPlayer::PollKeys() {
    engine::KeyPresses keys;
    if (wait_ > 0) {
        --wait_;
        return keys;
    }
    // Set before the switch so that a phase can lengthen it; otherwise two empty polls follow each
    // acting one.
    wait_ = 2;
    switch (phase_) {
    case Phase::WaitReady:
        if (world_.Store().GetString(game::key::Ready) == game::stored::Yes) phase_ = Phase::Steps;
        break;
    case Phase::Steps:
        // Must come before Walk, which indexes the solution with step_; an empty solution goes
        // straight to Finish.
        if (step_ == level_.solution.size()) {
            phase_ = Phase::Finish;
            wait_ = 180;
            break;
        }
        if (const game::SolutionStep& step = level_.solution[step_]; Walk(keys, step.from, !onSecond_)) {
            keys.Press(Key::Space);
            // A drag needs Space twice: after the first, step_ stays and onSecond_ turns Walk
            // towards `to`; the second press takes the else branch, as the single press of other
            // kinds does.
            if (step.kind == game::SolutionStep::Kind::Drag && !onSecond_) {
                onSecond_ = true;
                wait_ = 10;
            } else {
                onSecond_ = false;
                ++step_;
                wait_ = 180; // a colour swap takes about 2.4 s
            }
        }
        break;
    case Phase::Finish:
        if (Press(keys, "SetEndLevel")) phase_ = Phase::Next, wait_ = 30;
        break;
    case Phase::Next:
        if (Press(keys, "NextLevel")) phase_ = Phase::Done;
        break;
    case Phase::Done:
        break;
    }
    return keys;
}

// One arrow towards the cell (the step's first cell, or its second on the way back); true once there.
bool KeyboardPlayer::Walk(engine::KeyPresses& keys, game::CellPosition from, bool first) {
    const game::SolutionStep& step = level_.solution[step_];
    const glm::vec3 goal = game::CellCentre(level_, first ? from : step.to);
    engine::SceneObject* cursor = world_.Find("Cursor");
    // Counted ahead and taken back on arrival, so only polls that press an arrow add to it.
    ++arrows_;
    if (!cursor || !cursor->ActiveSelf()) {
        keys.Press(Key::Up); // the first arrow shows the cursor
        return false;
    }
    const glm::vec3 at = cursor->Position();
    if (std::abs(at.x - goal.x) < 0.3f && std::abs(at.z - goal.z) < 0.3f) {
        --arrows_;
        return true;
    }
    const engine::Camera* camera = engine::Camera::Main(world_);
    const auto* screen = world_.GetService<engine::Screen>();
    const glm::vec2 delta = glm::vec2(camera->WorldToScreenPoint(goal, *screen)) -
                            glm::vec2(camera->WorldToScreenPoint({at.x, 0.0f, at.z}, *screen));
    // The larger screen offset picks the axis: (40, -25) gives Right, (-10, -25) gives Down, and a
    // tie goes to the vertical.
    if (std::abs(delta.x) > std::abs(delta.y))
        keys.Press(delta.x > 0 ? Key::Right : Key::Left);
    else
        keys.Press(delta.y > 0 ? Key::Up : Key::Down);
    return false;
}

// Tab until the control bound to `operation` has the focus, then Enter.
bool KeyboardPlayer::Press(engine::KeyPresses& keys, std::string_view operation) {
    const auto* ui = world_.GetService<engine::UiSystem>();
    const auto* focused = ui ? dynamic_cast<const engine::Button*>(ui->Focused()) : nullptr;
    if (focused && focused->onClick.operation == operation) {
        keys.Press(Key::Enter);
        return true;
    }
    keys.Press(Key::Tab);
    return false;
}

std::optional<game::LevelDescription> ReadLevelFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    std::optional<game::LevelDescription> level = game::ParseLevel(text.str(), file.string(), errors);
    // A file that cannot be opened reaches ParseLevel as empty text; `error` is left untouched on
    // success.
    if (!level) error = errors.empty() ? file.string() + ": cannot be read" : errors.front();
    return level;
}

} // namespace support
