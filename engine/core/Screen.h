#pragma once
// The size of what the player sees, in pixels; the window sets it, headless runs keep a fixed size.
#include <glm/glm.hpp>

namespace engine {

struct Screen {
    int width = 1280;
    int height = 720;
    glm::vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};

} // namespace engine
