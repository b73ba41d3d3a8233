#pragma once
// The test for a solved board: every indicator of the targets and of the required floor cells
// shows white. From the moment it does the mover is off, so that nothing can be dragged off a
// solved board, and `delay` seconds later (while the beams pulse) the finish control shows; once
// an indicator turns grey again, both are given back. The delay counts from the game time of the
// solving, so the finish shows in the same frame whatever the order of the pieces' steps.
//
// Within a frame a target fed every other frame is grey for a moment between its own step and
// its feeder's routine: a board that is unsolved and solved again at one game time keeps the
// time it was first solved at, so that the delay runs out.
//
// The pieces that paint indicators say so, and the test keeps count of the white ones, so that
// the test after each lighting costs the same on a board of thousands of targets as on a small
// one; the full test reads every indicator again.
#include <cstdint>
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
    // The full test at game time `now`: reads every indicator. A board with nothing to light
    // counts as solved.
    void Run(double now, float delay);
    // An indicator was painted; one that is not the test's is ignored. `place` is the painter's
    // memo of where the test keeps the indicator (any value at first): when it is right, the
    // painting reads the short list of indicators instead of the long table by object (a cache
    // miss on a large board); when it is wrong, it is looked up and corrected.
    void Painted(const engine::SpriteRenderer& indicator, std::uint32_t& place);
    // The test from the kept count of white indicators, as every painting has kept it.
    void RunFromCount(double now, float delay);
    bool FinishShown() const { return finishControl && finishControl->ActiveSelf(); }
    // Solved, with the finish control still to show.
    bool FinishPending() const { return pending_; }
    // Solved, or unsolved only at game time `now` and so perhaps solved again before it ends.
    bool Solving(double now) const { return pending_ || FinishShown() || brokenAt_ == now; }
    // The game time from which the board has been solved.
    double SolvedAt() const { return solvedAt_; }

private:
    void Recount();
    void Show(bool solved, double now, float delay);

    std::vector<std::uint8_t> white_; // by indicator: white when last read or painted
    std::size_t whiteCount_ = 0;
    bool pending_ = false;
    double solvedAt_ = 0.0;
    double brokenAt_ = -1.0; // when a solved board was last found unsolved
    // An indicator's place, found from its id's slot index in one read: a hash map's bucket and
    // node were two cache misses per painting on a large board. An entry of generation 0 (never
    // issued) is no indicator's.
    struct Place {
        std::uint32_t generation = 0;
        std::uint32_t place = 0;
    };
    std::vector<Place> places_; // by slot index less firstIndex_
    std::uint32_t firstIndex_ = 0;
};

} // namespace game
