#pragma once
// Playing from the keyboard: the arrow keys move a cursor (the scene's object "Cursor") over the
// board's cells in the direction they point on the screen; Space or Enter presses the pointer on
// the cell under it (picking up, tapping) and, while a piece is held, carries the piece with the
// cursor and lets it go on the next press, so every rule of the pointer, the ready delay
// included, applies as it is. Tab moves the focus over the on-screen controls, and Space or Enter
// presses (or switches) the focused one; in a menu (no board, or a control focused) the arrow
// keys move the focus as Tab does. R, H, Q and E press the level's restart, hint and view-turn controls,
// found by the operations they are bound to (a level without them ignores the key), and so do U or Ctrl+Z
// (undo) and Y or Ctrl+Shift+Z (redo); Esc stays the window's back request.
//
// It stands between the window's pointer and the input system: the mouse goes on working, and
// the keyboard takes the pointer over while it acts.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Keys.h"
#include "engine/input/Pointer.h"

namespace engine {
class UiSystem;
class World;
} // namespace engine

namespace game {

class KeyboardPlay : public engine::PointerSource {
public:
    // `mouse` may be null (tests drive the keyboard alone).
    KeyboardPlay(engine::World& world, engine::KeySource& keys, engine::PointerSource* mouse);

    void Poll(engine::Pointer& pointer) override;

    // The cell the cursor stands on, at floor height; nullopt before the keyboard first moved it.
    const glm::vec3* Cursor() const { return placed_ ? &cursor_ : nullptr; }

private:
    enum class Hold { None, Pressed, Carrying };
    void CollectCells();
    bool InMenu(const engine::UiSystem& ui);
    void MoveCursor(glm::vec2 direction);
    void PressOnBoard(engine::Pointer& pointer);
    void FollowCursor(engine::Pointer& pointer);
    glm::vec2 ScreenPoint(glm::vec3 world) const;
    glm::vec3 AimPoint() const;
    bool MovablePieceAt(glm::vec3 cell) const;
    bool Carrying() const;
    void CallLevelOperation(const char* name);
    void ShowCursor();

    engine::World& world_;
    engine::KeySource& keys_;
    engine::PointerSource* mouse_;
    std::vector<glm::vec3> cells_;
    glm::vec3 cursor_{0.0f};
    bool placed_ = false;
    Hold hold_ = Hold::None;
    glm::vec3 aim_{0.0f}; // where the current press was aimed
    engine::Handle<engine::SceneObject> cursorMarker_;
};

} // namespace game
