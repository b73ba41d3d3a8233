#pragma once
// What the pieces, buttons and cells of a level need of its controller: a sound for what just
// happened, the completion test when something lit up, and whether the level has already ended.
// They find it on the main camera when they are created and keep it by handle.
#include <cstdint>

#include "engine/core/Component.h"
#include "game/control/LevelSound.h"

namespace engine {
class SpriteRenderer;
class World;
} // namespace engine

namespace game {

class LevelEvents : public engine::Component {
public:
    virtual void PlaySound(LevelSound sound) = 0;
    virtual void TestCompletion() = 0;
    // An indicator of a target or a required cell has just been painted (`place`: the painter's
    // memo, see CompletionTest::Painted); then the test after a lighting, from what the paintings
    // told (as cheap on a large board as on a small one).
    virtual void IndicatorPainted(const engine::SpriteRenderer& indicator, std::uint32_t& place) {
        (void)indicator;
        (void)place;
    }
    virtual void TestCompletionAfterPainting() { TestCompletion(); }
    virtual bool EndPanelShown() const = 0;
    // The moves that stand now against the level's par (0 when it has none), from the history.
    virtual void MovesStand(int moves, int par) {
        (void)moves;
        (void)par;
    }

    // The level's controller on the main camera, if the scene has one.
    static LevelEvents* Find(const engine::World& world);
};

} // namespace game
