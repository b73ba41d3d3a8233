/*
 * Runs a list of steps against a live world from its input phase, trying at most one step per
 * frame. A step acts back through the walker, which looks up a UI object and hands a press and
 * release to the pointer. The next try waits until the pointer is done, any pause is over and a
 * level in autoplay has its result.
 */
#include "tests/support/Walker.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace support {

Walker::Walker(engine::World& world, engine::InputSystem& input, std::vector<Step> steps)
    : world(world), input(input), steps_(std::move(steps)) {
    input.SetSource(&pointer_);
    world.AddSystem(*this);
}

void Walker::InputPhase(engine::World&) {
    if (autoplay && !levelSolved) {
        if (!autoplay->Result()) return;
        levelSolved = *autoplay->Result();
        // The steps press through this pointer, so it must be the input source again before the
        // next one is tried.
        input.SetSource(&pointer_);
    }
    if (!pointer_.Done() || world.Time() < waitUntil_ || next_ >= steps_.size()) return;
    if (deadline_ > 0.0 && world.Time() > deadline_) {
        failed = "step " + std::to_string(next_) + " did not happen in time";
        world.RequestQuit();
        return;
    }
    // The limit runs from a step's first try, and 0 means not yet tried: first tried at 12.0 s, a
    // step fails once the time passes 32.0 s; if it holds at 12.0 s, the next waits until 12.4 s.
    if (deadline_ == 0.0) deadline_ = world.Time() + 20.0;
    if (steps_[next_](*this)) {
        ++next_;
        deadline_ = 0.0;
        waitUntil_ = world.Time() + kPause;
    }
}

void Walker::Play(std::unique_ptr<game::Autoplay> next) {
    if (autoplay) played_.push_back(std::move(autoplay));
    autoplay = std::move(next);
    // An empty result is what makes InputPhase hold the steps back until the new level ends.
    levelSolved.reset();
}

bool Walker::Press(std::string_view operation) {
    return TapAt([&](const engine::SceneObject& object) {
        const auto* button = object.GetComponent<engine::Button>();
        const auto* toggle = object.GetComponent<engine::Toggle>();
        return (button && button->interactable && button->onClick.operation == operation) ||
               (toggle && toggle->interactable && toggle->onValueChanged.operation == operation);
    });
}

bool Walker::TapOn(std::string_view name) {
    return TapAt([&](const engine::SceneObject& object) { return object.GetName() == name; });
}

bool Walker::TapAt(const std::function<bool(const engine::SceneObject&)>& chosen) {
    const auto* screen = world.GetService<engine::Screen>();
    const engine::RectTransform* found = nullptr;
    // The search does not stop at a match, so the last one visited is pressed.
    world.ForEachObject([&](engine::SceneObject& object) {
        if (object.ActiveInHierarchy() && chosen(object))
            found = object.GetComponent<engine::RectTransform>();
    });
    if (!found || !screen) return false;
    const engine::UiRectangle placed = found->ScreenRect(*screen);
    const glm::vec2 centre = (placed.min + placed.max) * 0.5f;
    pointer_.Press(centre);
    pointer_.Release(centre);
    // True means the press was handed over, not that the control has reacted.
    return true;
}

std::string Walker::TextOf(std::string_view name) const {
    std::string found = "<missing>";
    world.ForEachObject([&](engine::SceneObject& object) {
        if (const auto* text = object.GetComponent<engine::Text>(); text && object.GetName() == name)
            found = text->text;
    });
    return found;
}

bool Walker::InScene(std::string_view name) const {
    // A requested scene change already counts as having left, so no step presses controls of the
    // outgoing scene.
    return world.SceneName() == name && !world.SceneRequested();
}

Step PressWhenShown(std::string scene, std::string operation) {
    // The scene is checked first, so the same operation in another scene is not pressed.
    return [scene, operation](Walker& walker) { return walker.InScene(scene) && walker.Press(operation); };
}

Step Then(std::function<void(Walker&)> action) {
    return [action](Walker& walker) {
        action(walker);
        // Holds at once, so the action runs a single time.
        return true;
    };
}

} // namespace support
