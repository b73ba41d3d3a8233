#pragma once
// Whether the player touches, holds or moves the pointer this frame: what they do is drawn at
// once, not at the rate of what moves by itself.
#include <glm/vec2.hpp>

#include "engine/input/Pointer.h"

namespace engine {

class PointerActivity {
public:
    bool Acts(const Pointer& pointer) {
        const bool acts = pointer.held || pointer.pressedThisFrame || pointer.releasedThisFrame ||
                          pointer.position != last_;
        last_ = pointer.position;
        return acts;
    }

private:
    glm::vec2 last_{0.0f};
};

} // namespace engine
