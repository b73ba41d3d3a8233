#pragma once
// Everything a box is made from. The defaults give a solid, enabled unit cube at the origin.
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct BoxDef {
    glm::vec3 centre{0.0f};         // world position of the box's centre
    glm::vec3 halfExtents{0.5f};    // along the box's own axes; the sign is ignored
    glm::quat rotation{1, 0, 0, 0}; // normalised on the way in
    bool trigger = false;           // trigger volumes raise overlap events, and still stop rays
    bool enabled = true;            // disabled boxes are neither hit nor overlapped
    int layer = 0;                  // 0..31 (clamped), used only by ray casts that skip layers
    std::uint64_t userValue = 0;    // the owner's own key, handed back in hits and events
};

} // namespace engine
