#pragma once
// The exact geometry of one box: the ray slab test and the separating-axis overlap test. Kept
// apart from the broad phase so that a brute-force pass over every box gives the reference the
// grid must agree with.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Aabb.h"

namespace engine {

struct OrientedBox {
    glm::vec3 centre{0.0f};
    glm::vec3 axes[3]{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; // the box's own x, y, z in the world
    glm::vec3 halfExtents{0.5f};

    static OrientedBox Make(const glm::vec3& centre, const glm::vec3& halfExtents, const glm::quat& rotation);

    // Distance along a unit direction to where the ray enters the box, or -1 when it does not.
    // The box is closed: a ray that grazes an edge or face from outside hits it. A ray that starts
    // inside does not hit it; one that starts on the surface hits it at distance 0 only if it heads
    // into the box (along the face or outward it does not).
    float RayEntry(const glm::vec3& origin, const glm::vec3& unitDirection) const;

    // True when the boxes share volume. Faces that only touch, or overlap by less than a hundred-
    // thousandth of the boxes' size, do not count: boxes standing side by side on a grid of unit
    // squares would otherwise sit in their neighbours' squares too.
    bool Overlaps(const OrientedBox& other) const;

    // World bounds grown by a rounding margin, so that every point the slab test can report as
    // inside the box lies inside them.
    Aabb Bounds() const;
};

// In the header, so that the broad phase's walk inlines it.
inline float OrientedBox::RayEntry(const glm::vec3& origin, const glm::vec3& unitDirection) const {
    const glm::vec3 offset = origin - centre;
    float enter = -INFINITY;
    float exit = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        const float start = glm::dot(axes[axis], offset);
        const float speed = glm::dot(axes[axis], unitDirection);
        const float half = halfExtents[axis];
        if (speed == 0.0f) {
            if (std::fabs(start) > half) return -1.0f;
            continue;
        }
        const float step = 1.0f / speed;
        const float a = (-half - start) * step;
        const float b = (half - start) * step;
        enter = std::max(enter, std::min(a, b));
        exit = std::min(exit, std::max(a, b));
    }
    // Missed, leaving (or only touching) from the surface, behind the origin, or starting inside.
    if (enter > exit || exit <= 0.0f || enter < 0.0f) return -1.0f;
    return enter + 0.0f; // turns a -0 from a start on the surface into 0
}

} // namespace engine
