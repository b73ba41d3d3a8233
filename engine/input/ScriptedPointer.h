#pragma once
// A pointer driven by a script, for tests and recorded solutions: presses, moves and releases at
// screen points, one step per frame in the order given.
#include <deque>

#include "engine/input/Pointer.h"

namespace engine {

class ScriptedPointer : public PointerSource {
public:
    enum class Action { Press, Move, Release, Idle };
    struct Step {
        Action action;
        glm::vec2 position{0.0f};
    };

    void Press(glm::vec2 screen) { steps_.push_back({Action::Press, screen}); }
    void Move(glm::vec2 screen) { steps_.push_back({Action::Move, screen}); }
    void Release(glm::vec2 screen) { steps_.push_back({Action::Release, screen}); }
    void Idle(int frames = 1) {
        for (int i = 0; i < frames; ++i) steps_.push_back({Action::Idle, {}});
    }
    bool Done() const { return steps_.empty(); }
    std::size_t Remaining() const { return steps_.size(); }

    void Poll(Pointer& pointer) override;

private:
    std::deque<Step> steps_;
};

} // namespace engine
