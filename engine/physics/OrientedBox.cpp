/*
 * Builds a box's world axes from a rotation, tests two boxes for shared volume and works out the
 * world-aligned bounds that enclose a box. Make leaves the axes at unit length and the extents
 * without sign, and both other methods rely on that.
 */
#include "engine/physics/OrientedBox.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

OrientedBox OrientedBox::Make(const glm::vec3& centre, const glm::vec3& halfExtents,
                              const glm::quat& rotation) {
    OrientedBox box;
    box.centre = centre;
    box.halfExtents = glm::abs(halfExtents);
    const float length = glm::length(rotation);
    // A zero, infinite or NaN length fails this test and gives an unrotated box, so no NaN reaches
    // the axes.
    const glm::quat unit = length > 0.0f && std::isfinite(length) ? rotation / length : glm::quat(1, 0, 0, 0);
    const glm::mat3 turn = glm::mat3_cast(unit);
    for (int axis = 0; axis < 3; ++axis)
        box.axes[axis] = turn[axis];
    return box;
}

bool OrientedBox::Overlaps(const OrientedBox& other) const {
    // Separating axes after Gottschalk: the three face normals of each box and the nine edge
    // cross products, all worked in this box's frame.
    constexpr float kParallel = 1e-6f; // keeps near-parallel edge pairs from inventing a gap
    constexpr float kTouch = 1.0f - 1e-5f;
    const glm::vec3& a = halfExtents;
    const glm::vec3& b = other.halfExtents;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(axes[i], other.axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    }
    const glm::vec3 gap = other.centre - centre;
    const float t[3] = {glm::dot(gap, axes[0]), glm::dot(gap, axes[1]), glm::dot(gap, axes[2])};
    // With >= and the slightly shortened reach, touching counts as apart: unit cubes one unit
    // apart have a reach of about 1.0000015, cut to 0.9999915, and 1 exceeds it.
    auto apart = [&](float distance, float reach) { return std::fabs(distance) >= reach * kTouch; };

    for (int i = 0; i < 3; ++i) {
        if (apart(t[i], a[i] + b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2])) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (apart(distance, b[j] + a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j])) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The axis is this box's axis i crossed with the other's axis j. It has no part along
            // i, so only the i1 and i2 components enter.
            const float distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            const float reach =
                a[i1] * absR[i2][j] + a[i2] * absR[i1][j] + b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            if (apart(distance, reach)) return false;
        }
    }
    return true;
}

Aabb OrientedBox::Bounds() const {
    glm::vec3 reach(0.0f);
    // A unit cube turned 45 degrees about y reaches 0.5 * 0.707 twice along x, so 0.707 in all.
    for (int axis = 0; axis < 3; ++axis)
        reach += glm::abs(axes[axis]) * halfExtents[axis];
    const glm::vec3 far = glm::abs(centre) + reach;
    // Float rounding grows with the coordinates, so the margin does too: about 0.0101 at 1000.
    const float margin = 1e-4f + 1e-5f * std::max({far.x, far.y, far.z});
    reach += glm::vec3(margin);
    return {centre - reach, centre + reach};
}

} // namespace engine
