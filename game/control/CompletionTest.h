#pragma once
// The test for a solved board: every indicator of the targets and of the required floor cells
// shows white. While it does, the finish control is shown and the mover is off, so that nothing
// can be dragged off a solved board; once an indicator turns grey again, both are given back.
//
// The pieces that paint indicators say so, and the test keeps count of the white ones, so that
// the test after each lighting costs the same on a board of thousands of targets as on a small
// one; the full test reads every indicator again.
#include <cstdint>
#include <unordered_map>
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
    // The full test: reads every indicator. A board with nothing to light counts as solved.
    void Run();
    // An indicator was painted; one that is not the test's is ignored.
    void Painted(const engine::SpriteRenderer& indicator);
    // The test from the kept count of white indicators, as every painting has kept it.
    void RunFromCount();
    bool FinishShown() const { return finishControl && finishControl->ActiveSelf(); }

private:
    void Recount();
    void Show(bool solved);

    std::vector<std::uint8_t> white_; // by indicator: white when last read or painted
    std::size_t whiteCount_ = 0;
    std::unordered_map<std::uint64_t, std::size_t> slots_; // an indicator's id to its place
};

} // namespace game
