#pragma once
// A pointer driven by a script, for tests and recorded solutions: presses, moves and releases at
// screen points, one step per frame in the order given.
#include <deque>

#include "engine/input/Pointer.h"

namespace engine {

class Camera;
struct Screen;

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
    // The same over a point of the world, where the camera shows it now.
    void PressOver(const Camera& camera, const Screen& screen, glm::vec3 world) {
        Press(Over(camera, screen, world));
    }
    void MoveOver(const Camera& camera, const Screen& screen, glm::vec3 world) {
        Move(Over(camera, screen, world));
    }
    void ReleaseOver(const Camera& camera, const Screen& screen, glm::vec3 world) {
        Release(Over(camera, screen, world));
    }
    void Idle(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            steps_.push_back({Action::Idle, {}});
    }
    bool Done() const { return steps_.empty(); }

    void Poll(Pointer& pointer) override;

private:
    static glm::vec2 Over(const Camera& camera, const Screen& screen, glm::vec3 world);
    std::deque<Step> steps_;
};

} // namespace engine
