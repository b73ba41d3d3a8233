#pragma once
// The test for a solved board: every indicator of the targets and of the required floor cells
// shows white. While it does, the finish control is shown and the mover is off, so that nothing
// can be dragged off a solved board; once an indicator turns grey again, both are given back.
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class World;
}

namespace game {

class CompletionTest {
public:
    // In child order: the indicator of each target under "EndComp", then of each required cell
    // under "MustButtons".
    std::vector<engine::Handle<engine::SpriteRenderer>> indicators;
    engine::Handle<engine::SceneObject> finishControl;
    engine::Handle<engine::Component> mover;

    // Finds the finish control "Next" and hides it, then collects the indicators: the sprite on
    // the first child of each target and cell.
    void Prepare(const engine::World& world);
    // A board with nothing to light counts as solved.
    void Run();
    bool FinishShown() const { return finishControl && finishControl->ActiveSelf(); }
};

} // namespace game
