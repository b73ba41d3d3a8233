#pragma once
// Walks a running game as a player would: a list of steps, each tried every frame until it holds,
// pressing the real controls through a scripted pointer. A step that does not hold within 20 s
// of game time ends the run with `failed` set.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "game/level/Autoplay.h"

namespace engine {
class InputSystem;
class SceneObject;
class World;
} // namespace engine

namespace support {

class Walker;
// Done when it returns true; it may press controls through the walker.
using Step = std::function<bool(Walker&)>;

class Walker : public engine::FrameSystem {
public:
    static constexpr double kPause = 0.4; // after each step, for a panel to pop in or out

    Walker(engine::World& world, engine::InputSystem& input, std::vector<Step> steps);

    void InputPhase(engine::World&) override;

    // Presses and releases at the centre of the shown, interactable button or switch bound to
    // `operation`; false when there is none.
    bool Press(std::string_view operation);
    // Presses and releases at the centre of the shown object called `name`; false when there is none.
    bool TapOn(std::string_view name);
    // The text of the object called `name`, shown or not.
    std::string TextOf(std::string_view name) const;
    bool InScene(std::string_view name) const;
    bool Finished() const { return next_ == steps_.size() && failed.empty(); }

    engine::World& world;
    engine::InputSystem& input;
    // A level played by its recorded solution; the walk waits for it, and keeps it to the end,
    // since systems are not removed while the world runs them.
    std::unique_ptr<game::Autoplay> autoplay;
    std::optional<bool> levelSolved;
    // Plays one more level: the autoplay before it is kept, since it is still a system of the world.
    void Play(std::unique_ptr<game::Autoplay> next);
    std::string failed;

private:
    bool TapAt(const std::function<bool(const engine::SceneObject&)>& chosen);

    engine::ScriptedPointer pointer_;
    std::vector<std::unique_ptr<game::Autoplay>> played_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    double waitUntil_ = 0.0;
    double deadline_ = 0.0;
};

Step PressWhenShown(std::string scene, std::string operation);
Step Then(std::function<void(Walker&)> action);

} // namespace support
