/*
 * Routes pointer and keyboard input to buttons and switches. The input system offers a press to
 * Claim, which remembers the control in pressed_; InputPhase then keeps the looks up to date and
 * clicks on release. ControlAt is the one hit test, shared by presses, releases, hover and focus,
 * so they agree on what is reachable. Focus works from a list rebuilt before each use, because the
 * scene may have changed since. Controls are remembered between frames through handles and checked
 * for null when read back.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// Decides what can be hit at all: components other than buttons and switches don't count, so they
// neither take a press nor hide a control beneath them.
bool Interactable(Component& component) {
    if (!component.ActiveAndEnabled()) return false;
    if (auto* button = dynamic_cast<Button*>(&component)) return button->interactable;
    if (auto* toggle = dynamic_cast<Toggle*>(&component)) return toggle->interactable;
    return false;
}

// Null is accepted, since dynamic_cast of a null pointer gives null; callers pass on an empty
// handle's result without a check.
void SetLook(Component* component, bool hovered, bool pressed) {
    if (auto* button = dynamic_cast<Button*>(component)) button->hovered = hovered, button->pressed = pressed;
    if (auto* toggle = dynamic_cast<Toggle*>(component)) toggle->hovered = hovered, toggle->pressed = pressed;
}

void SetFocusLook(Component* component, bool focused) {
    if (auto* button = dynamic_cast<Button*>(component)) button->focused = focused;
    if (auto* toggle = dynamic_cast<Toggle*>(component)) toggle->focused = focused;
}

// A modal dialog's shade is a button that does nothing: it takes presses, never the focus.
bool Focusable(Component& component) {
    if (auto* button = dynamic_cast<Button*>(&component)) return !button->onClick.operation.empty();
    return true;
}

void Collect(const SceneObject& object, std::vector<Component*>& found) {
    // An inactive object ends the walk for its whole subtree.
    if (!object.ActiveInHierarchy()) return;
    if (object.GetComponent<RectTransform>()) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& component = object.ComponentAt(i);
            if (Interactable(component) && Focusable(component)) found.push_back(&component);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Collect(object.Child(i), found);
}

void Click(Component& component) {
    if (auto* button = dynamic_cast<Button*>(&component)) button->Click();
    if (auto* toggle = dynamic_cast<Toggle*>(&component)) toggle->Click();
}

// Later objects draw over earlier ones, so the last hit in scene order is the topmost.
void Search(const SceneObject& object, glm::vec2 point, const Screen& screen, Component*& found) {
    if (!object.ActiveInHierarchy()) return;
    if (auto* rect = object.GetComponent<RectTransform>()) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& component = object.ComponentAt(i);
            if (Interactable(component) && rect->ScreenRect(screen).Contains(point)) found = &component;
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Search(object.Child(i), point, screen, found);
}

} // namespace

UiSystem::UiSystem(World& world, InputSystem& input, const Screen& screen)
    : world_(world), input_(input), screen_(screen) {
    world_.SetService<UiSystem>(this);
    world_.AddSystem(*this);
    // The claim captures `this`, so the destructor has to take it back before the system goes
    // away.
    input_.SetPressClaim([this](const Pointer& pointer) { return Claim(pointer); });
}

UiSystem::~UiSystem() {
    input_.SetPressClaim(nullptr);
    world_.RemoveSystem(*this);
    world_.SetService<UiSystem>(nullptr);
}

Component* UiSystem::ControlAt(glm::vec2 point) const {
    Component* found = nullptr;
    int bestOrder = 0;
    world_.ForEachObject([&](SceneObject& object) {
        const auto* canvas = object.GetComponent<Canvas>();
        if (!canvas || !object.ActiveInHierarchy()) return;
        Component* inCanvas = nullptr;
        Search(object, point, screen_, inCanvas);
        // On equal sortOrder the later canvas wins, matching the rule for objects inside one
        // canvas.
        if (inCanvas && (!found || canvas->sortOrder >= bestOrder)) {
            found = inCanvas;
            bestOrder = canvas->sortOrder;
        }
    });
    return found;
}

void UiSystem::CollectFocusable() {
    focusable_.clear();
    world_.ForEachObject([&](SceneObject& object) {
        if (object.GetComponent<Canvas>() && object.ActiveInHierarchy()) Collect(object, focusable_);
    });
    // Only what a press at the control's centre would reach: the shade covers what lies below.
    std::erase_if(focusable_, [&](Component* control) {
        // Never null here: Collect only gathers controls from objects that have a RectTransform.
        const auto* rect = control->Owner().GetComponent<RectTransform>();
        UiRectangle placed = rect->ScreenRect(screen_);
        return ControlAt((placed.min + placed.max) * 0.5f) != control;
    });
}

void UiSystem::SetFocus(Component* control) {
    // The old look is cleared first, so focusing the same control again leaves its ring on.
    SetFocusLook(focused_.Get(), false);
    focused_ = control;
    SetFocusLook(control, true);
}

void UiSystem::MoveFocus(int step) {
    CollectFocusable();
    if (focusable_.empty()) return SetFocus(nullptr);
    const auto count = static_cast<int>(focusable_.size());
    auto at = std::find(focusable_.begin(), focusable_.end(), focused_.Get());
    // When the focus is not in the list, a step of 1 starts from -1 and lands on 0. A step of -1
    // starts from 0, and with 3 controls (-1 % 3 + 3) % 3 = 2, the last. The added count is needed
    // because % keeps the sign of a negative number.
    int index = at == focusable_.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - focusable_.begin());
    SetFocus(focusable_[static_cast<std::size_t>(((index + step) % count + count) % count)]);
}

bool UiSystem::PressFocused() {
    Component* control = focused_.Get();
    if (!control) return false;
    // A dialog may have opened or the control been disabled since the focus was set, so
    // reachability is tested again before clicking.
    CollectFocusable();
    if (std::find(focusable_.begin(), focusable_.end(), control) == focusable_.end()) {
        SetFocus(nullptr);
        return false;
    }
    Click(*control);
    return true;
}

bool UiSystem::Claim(const Pointer& pointer) {
    // Ends the focus even when the press hits no control.
    SetFocus(nullptr);
    Component* control = ControlAt(pointer.position);
    pressed_ = control;
    SetLook(control, true, control != nullptr);
    // True keeps the press for the UI; pressed_ then waits for InputPhase to see the release.
    return control != nullptr;
}

void UiSystem::InputPhase(World&) {
    const Pointer& pointer = input_.GetPointer();
    // Hover only needs looking up when the pointer has moved.
    Component* over = pressed_.Get();
    // While the pointer is held, and in the frame of its release, `over` stays the pressed
    // control, so dragging across others does not light them up.
    if (!pointer.held && !pointer.releasedThisFrame) {
        if (pointer.position != lastPosition_) hoverCandidate_ = ControlAt(pointer.position);
        over = hoverCandidate_.Get();
    }
    lastPosition_ = pointer.position;
    if (hovered_.Get() != over) SetLook(hovered_.Get(), false, false);
    hovered_ = over;
    if (pointer.releasedThisFrame) {
        Component* pressed = pressed_.Get();
        // Cleared before the click, so the bound operation runs with no press pending.
        pressed_ = nullptr;
        SetLook(pressed, false, false);
        // Sliding off before release cancels the click. The null test matters because a press and
        // a release over empty space would otherwise compare equal.
        if (pressed && pressed == ControlAt(pointer.position)) Click(*pressed);
    } else if (over) {
        SetLook(over, true, pointer.held && pressed_.Get() == over);
    }
}

} // namespace engine
