#include "game/interaction/KeyboardPlay.h"

#include <cmath>
#include <limits>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/interaction/BoardTags.h"
#include "game/interaction/PieceMover.h"
#include "game/world/PieceCatalogue.h"

namespace game {
namespace {

constexpr float kSameCell = 0.3f;       // world units: closer than this is the same cell
constexpr float kCursorLift = 0.12f;    // the cursor ring floats just above the floor
constexpr std::size_t kMostCells = 256; // kept without allocating as levels come and go

bool SameCell(glm::vec3 a, glm::vec3 b) {
    return std::abs(a.x - b.x) < kSameCell && std::abs(a.z - b.z) < kSameCell;
}

} // namespace

KeyboardPlay::KeyboardPlay(engine::World& world, engine::KeySource& keys, engine::PointerSource* mouse)
    : world_(world), keys_(keys), mouse_(mouse) {
    cells_.reserve(kMostCells);
}

glm::vec2 KeyboardPlay::ScreenPoint(glm::vec3 world) const {
    const engine::Camera* camera = engine::Camera::Main(world_);
    const auto* screen = world_.GetService<engine::Screen>();
    if (!camera || !screen) return glm::vec2(0.0f);
    return glm::vec2(camera->WorldToScreenPoint(world, *screen));
}

// Every place a piece can stand or a button can be tapped: the landing places and the pieces on them.
void KeyboardPlay::CollectCells() {
    cells_.clear();
    world_.ForEachObject([&](engine::SceneObject& object) {
        if (!object.ActiveInHierarchy()) return;
        const std::string& tag = object.Tag();
        if (!IsLandingPlace(tag) && !IsMovablePiece(tag)) return;
        glm::vec3 at = object.Position();
        for (const glm::vec3& cell : cells_)
            if (SameCell(cell, at)) return;
        cells_.push_back({at.x, 0.0f, at.z});
    });
}

// The nearest cell within 45 degrees of the direction on the screen, nearer ones across the
// direction preferred.
void KeyboardPlay::MoveCursor(glm::vec2 direction) {
    CollectCells();
    if (cells_.empty()) return;
    const glm::vec2 from = ScreenPoint(cursor_);
    if (!placed_) {
        // The first press of an arrow shows the cursor on the cell nearest the screen's middle.
        const auto* screen = world_.GetService<engine::Screen>();
        const glm::vec2 middle = screen ? glm::vec2(screen->width, screen->height) * 0.5f : glm::vec2(0.0f);
        float best = std::numeric_limits<float>::max();
        for (const glm::vec3& cell : cells_)
            if (float distance = glm::length(ScreenPoint(cell) - middle); distance < best) {
                best = distance;
                cursor_ = cell;
            }
        placed_ = true;
        return;
    }
    float best = std::numeric_limits<float>::max();
    const glm::vec3* chosen = nullptr;
    for (const glm::vec3& cell : cells_) {
        const glm::vec2 offset = ScreenPoint(cell) - from;
        const float along = glm::dot(offset, direction);
        const float across = std::abs(offset.x * direction.y - offset.y * direction.x);
        if (along <= 1.0f || across > along) continue;
        if (float score = along + 2.0f * across; score < best) {
            best = score;
            chosen = &cell;
        }
    }
    if (chosen) cursor_ = *chosen;
}

bool KeyboardPlay::MovablePieceAt(glm::vec3 cell) const {
    bool found = false;
    world_.ForEachObject([&](engine::SceneObject& object) {
        if (!found && object.ActiveInHierarchy() && IsMovablePiece(object.Tag()) &&
            SameCell(object.Position(), cell))
            found = true;
    });
    return found;
}

// A piece is aimed at at its own height, as a finger presses on it; a bare cell or a button at
// the floor.
glm::vec3 KeyboardPlay::AimPoint() const {
    const bool lifted = hold_ == Hold::Carrying || MovablePieceAt(cursor_);
    return cursor_ + glm::vec3(0.0f, lifted ? kPieceHeight : 0.0f, 0.0f);
}

bool KeyboardPlay::Carrying() const {
    const engine::Camera* camera = engine::Camera::Main(world_);
    const PieceMover* mover = camera ? camera->Owner().GetComponent<PieceMover>() : nullptr;
    return mover && mover->Carrying();
}

void KeyboardPlay::PressOnBoard(engine::Pointer& pointer) {
    if (!placed_) return;
    aim_ = AimPoint();
    pointer.position = ScreenPoint(aim_);
    if (hold_ == Hold::Carrying) {
        pointer.releasedThisFrame = true;
        pointer.held = false;
        hold_ = Hold::None;
        return;
    }
    pointer.pressedThisFrame = !pointer.held;
    pointer.held = true;
    hold_ = Hold::Pressed;
}

// After a press the pointer stays down while the mover holds a piece, which then follows the
// cursor; a press that picked nothing up is let go at once, as a tap.
void KeyboardPlay::FollowCursor(engine::Pointer& pointer) {
    if (hold_ == Hold::Pressed) {
        if (Carrying()) {
            hold_ = Hold::Carrying;
        } else {
            pointer.position = ScreenPoint(aim_);
            pointer.releasedThisFrame = true;
            pointer.held = false;
            hold_ = Hold::None;
            return;
        }
    }
    if (hold_ == Hold::Carrying) {
        if (!Carrying()) {
            hold_ = Hold::None; // the level let go of it (a restart, a new scene)
            return;
        }
        pointer.held = true;
        pointer.position = ScreenPoint(cursor_ + glm::vec3(0.0f, kPieceHeight, 0.0f));
    }
}

// As the on-screen button bound to the operation would, when one is shown and may be pressed
// (a view turn keeps its buttons off while it turns); else the level's own operation, when it
// takes nothing.
void KeyboardPlay::CallLevelOperation(const char* name) {
    engine::Button* shown = nullptr;
    world_.ForEachObject([&](engine::SceneObject& object) {
        auto* button = object.GetComponent<engine::Button>();
        if (!shown && button && object.ActiveInHierarchy() && button->onClick.operation == name)
            shown = button;
    });
    if (shown) return shown->Click();
    const engine::Camera* camera = engine::Camera::Main(world_);
    if (!camera) return;
    engine::SceneObject& owner = camera->Owner();
    for (std::size_t i = 0; i < owner.ComponentCount(); ++i) {
        engine::Component& component = owner.ComponentAt(i);
        const engine::OperationInfo* operation = component.Type().FindOperation(name);
        if (operation && operation->argumentIndex == 0 && component.ActiveAndEnabled()) {
            operation->invoke(component, {});
            return;
        }
    }
}

// The scene's cursor is found once, while it is still shown as authored, and hidden until an
// arrow places it; a new scene has a new one.
void KeyboardPlay::ShowCursor() {
    if (!cursorMarker_) {
        cursorMarker_ = world_.Find("Cursor");
        placed_ = false;
        hold_ = Hold::None;
    }
    if (engine::SceneObject* marker = cursorMarker_.Get()) {
        marker->SetActive(placed_);
        if (placed_) marker->SetPosition(cursor_ + glm::vec3(0.0f, kCursorLift, 0.0f));
    }
}

// A menu: no board to walk, or a shown control holds the focus the player moved to it.
bool KeyboardPlay::InMenu(const engine::UiSystem& ui) {
    if (const engine::Component* focused = ui.Focused(); focused && focused->Owner().ActiveInHierarchy())
        return true;
    CollectCells();
    return cells_.empty();
}

void KeyboardPlay::Poll(engine::Pointer& pointer) {
    if (mouse_) mouse_->Poll(pointer);
    // The cursor belongs to the keys and the pad: a press of the mouse or a finger puts it away
    // until the next arrow.
    if (pointer.pressedThisFrame && hold_ == Hold::None) placed_ = false;
    const engine::KeyPresses keys = keys_.PollKeys();
    ShowCursor();
    FollowCursor(pointer);
    if (!keys.Any()) return;
    auto* ui = world_.GetService<engine::UiSystem>();
    if (keys.Pressed(engine::Key::Tab) && ui) ui->MoveFocus(keys.shift ? -1 : 1);
    const bool press = keys.Pressed(engine::Key::Enter) || keys.Pressed(engine::Key::Space);
    const bool pressFocused = press && ui && ui->PressFocused();
    if (ui && InMenu(*ui)) {
        // The arrows walk the controls as Tab does: up and left back, down and right on.
        if (keys.Pressed(engine::Key::Up) || keys.Pressed(engine::Key::Left)) ui->MoveFocus(-1);
        if (keys.Pressed(engine::Key::Down) || keys.Pressed(engine::Key::Right)) ui->MoveFocus(1);
    } else {
        if (keys.Pressed(engine::Key::Up)) MoveCursor({0.0f, 1.0f});
        if (keys.Pressed(engine::Key::Down)) MoveCursor({0.0f, -1.0f});
        if (keys.Pressed(engine::Key::Left)) MoveCursor({-1.0f, 0.0f});
        if (keys.Pressed(engine::Key::Right)) MoveCursor({1.0f, 0.0f});
    }
    if (hold_ != Hold::Pressed && press && !pressFocused)
        PressOnBoard(pointer);
    else if (hold_ == Hold::Carrying)
        FollowCursor(pointer);
    if (keys.Pressed(engine::Key::R)) CallLevelOperation("SetRestart");
    if (keys.Pressed(engine::Key::H)) CallLevelOperation("SetQuest");
    if (keys.Pressed(engine::Key::Q)) CallLevelOperation("RotateBackTime");
    if (keys.Pressed(engine::Key::E)) CallLevelOperation("RotateForwardTime");
    // Ctrl+Z and Ctrl+Shift+Z as every editor has them; U and Y for one hand on the arrows.
    const bool controlZ = keys.control && keys.Pressed(engine::Key::Z);
    if (keys.Pressed(engine::Key::U) || (controlZ && !keys.shift)) CallLevelOperation("Undo");
    if (keys.Pressed(engine::Key::Y) || (controlZ && keys.shift)) CallLevelOperation("Redo");
    ShowCursor();
}

} // namespace game
