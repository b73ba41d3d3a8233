#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/BoxId.h"

namespace engine {

// The first box a ray meets.
struct RayHit {
    BoxId box;
    std::uint64_t userValue = 0;
    glm::vec3 point{0.0f}; // where the ray enters the box, in world coordinates
    float distance = 0.0f; // from the ray's origin to `point`, in world units
};

} // namespace engine
