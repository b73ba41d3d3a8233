#pragma once
// The exact geometry of one box: the ray slab test and the separating-axis overlap test. Kept
// apart from the broad phase so that a brute-force pass over every box gives the reference the
// grid must agree with.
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

} // namespace engine
