/*
 * Checks the geometry of a single turned box: the distance at which a ray enters it, whether two
 * boxes overlap, and the axis-aligned bounds around it. Tables of hand-worked cases pin down the
 * borders, where a ray grazes a face or two boxes merely touch. Another test needs no worked
 * answers, since it turns ray and box together and expects the distance to stay as it was. Boxes
 * are built through Make from a centre, half extents and a rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/OrientedBox.h"

namespace {

using engine::OrientedBox;

// A real entry distance is zero or more, so this value cannot be mistaken for one, and misses can
// be compared exactly.
constexpr float kMiss = -1.0f;
const float kRoot2 = std::sqrt(2.0f);
const float kRoot3 = std::sqrt(3.0f);

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

struct RayCase {
    const char* name;
    glm::quat turn; // of the unit cube at the origin
    glm::vec3 origin;
    glm::vec3 direction; // normalised by the test
    float expected;      // distance, or kMiss
};

TEST(OrientedBox, RayEntryOnAUnitCube) {
    const glm::quat level(1, 0, 0, 0);
    // The faces lie at 0.5, so a ray from x = -2 enters after 1.5, and one running equally along
    // two axes after 1.5 times root 2. A start inside is a miss, while a start on a face counts as
    // distance 0 only when heading in. Turned by 45 degrees, the corners reach 0.7071: the front
    // one is met at 2 - 0.7071, and 0.01 inside the side corner the ray enters at x = -0.01, after
    // 1.99.
    const RayCase cases[] = {
        {"along +x", level, {-2, 0, 0}, {1, 0, 0}, 1.5f},
        {"along -z", level, {0.2f, -0.3f, 3}, {0, 0, -1}, 2.5f},
        {"straight down", level, {0, 4, 0}, {0, -1, 0}, 3.5f},
        {"parallel, just past a face", level, {-2, 0.51f, 0}, {1, 0, 0}, kMiss},
        {"grazing a face from outside", level, {-2, 0.5f, 0}, {1, 0, 0}, 1.5f},
        {"pointing away", level, {-2, 0, 0}, {-1, 0, 0}, kMiss},
        {"oblique onto an edge", level, {-2, -2, 0}, {1, 1, 0}, 1.5f * kRoot2},
        {"oblique, passing an edge", level, {-2, -0.9f, 0}, {1, 1, 0}, kMiss},
        {"diagonal onto a corner", level, {2, 2, 2}, {-1, -1, -1}, 1.5f * kRoot3},
        {"across the top onto a corner", level, {2, 2, 0.5f}, {-1, -1, 0}, 1.5f * kRoot2},
        {"across the top, just above a corner", level, {2, 2, 0.51f}, {-1, -1, 0}, kMiss},
        {"starting inside", level, {0.1f, 0, 0}, {1, 0, 0}, kMiss},
        {"on a face, heading out", level, {0.5f, 0, 0}, {1, 0, 0}, kMiss},
        {"on a face, heading in", level, {0.5f, 0, 0}, {-1, 0, 0}, 0.0f},
        {"on a face, along it", level, {0.5f, 0, 0}, {0, 1, 0}, kMiss},
        {"on an edge, in through one face and out through the other",
         level,
         {0.5f, 0.5f, 0},
         {-1, 1, 0},
         kMiss},
        {"yawed 45, onto the front corner", Yaw(45), {-2, 0, 0}, {1, 0, 0}, 2.0f - 0.5f * kRoot2},
        {"yawed 45, just inside a side corner", Yaw(45), {-2, 0, 0.5f * kRoot2 - 0.01f}, {1, 0, 0}, 1.99f},
        {"yawed 45, just past a side corner", Yaw(45), {-2, 0, 0.5f * kRoot2 + 0.01f}, {1, 0, 0}, kMiss},
        {"yawed 90, a turned quarter looks the same", Yaw(90), {0, 0, -3}, {0, 0, 1}, 2.5f},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const OrientedBox box = OrientedBox::Make({0, 0, 0}, {0.5f, 0.5f, 0.5f}, c.turn);
        // RayEntry gets a unit direction here, so its result is a length in world units.
        const float distance = box.RayEntry(c.origin, glm::normalize(c.direction));
        if (c.expected == kMiss) {
            EXPECT_EQ(distance, kMiss);
        } else {
            EXPECT_NEAR(distance, c.expected, 1e-5f);
        }
    }
}

TEST(OrientedBox, TurningRayAndBoxTogetherKeepsTheDistance) {
    // An odd-sized box off the origin, turned every which way, against rays set up in its own frame.
    const glm::vec3 centre(3, -1, 2);
    const glm::vec3 half(0.3f, 1.2f, 0.7f);
    const glm::vec3 localOrigins[] = {{-3, 0.2f, 0.1f}, {0.1f, 4, -0.2f}, {2, 2, 2}, {-1, -3, 1}};
    for (int step = 0; step < 24; ++step) {
        // At step 0 the angle is 0 and the box stays level. The axis has an x part of 1 before
        // normalising, so its length can never be zero.
        const glm::quat turn =
            glm::angleAxis(0.37f * step, glm::normalize(glm::vec3(1, 2 - step % 5, 0.5f * step)));
        // The factor 3 changes the quaternion's length but not the rotation it stands for, so Make
        // must give the same box as for the unit one. The rays below are turned by the unit
        // quaternion.
        const OrientedBox box = OrientedBox::Make(centre, half, turn * 3.0f); // unnormalised on purpose
        const OrientedBox level = OrientedBox::Make({0, 0, 0}, half, glm::quat(1, 0, 0, 0));
        for (const glm::vec3& local : localOrigins) {
            // The target lies near the centre, inside the box, and the four origins lie outside
            // it. Each ray therefore has to hit, which the assertion below relies on.
            const glm::vec3 towards = glm::normalize(glm::vec3(0.05f, -0.1f, 0.02f) - local);
            const float expected = level.RayEntry(local, towards);
            ASSERT_GT(expected, 0.0f);
            // Origins are points and take both turn and shift; directions take only the turn.
            EXPECT_NEAR(box.RayEntry(centre + turn * local, turn * towards), expected, 1e-4f) << step;
        }
    }
}

struct OverlapCase {
    const char* name;
    glm::vec3 centre;
    glm::quat turn;
    glm::quat otherTurn;
    bool expected;
};

TEST(OrientedBox, OverlapOfTwoUnitCubes) {
    const glm::quat level(1, 0, 0, 0);
    const glm::quat ridgeAlongX = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
    const glm::quat ridgeAlongZ = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    // Half the diagonal of a unit square is 0.7071, so a cube resting on its edge reaches that far
    // up or down, and two of them reach 1.4142.
    const float ridges = kRoot2; // the two ridges meet when the centres are this far apart in y
    // Touching does not count as overlap: at a distance of exactly 1 the faces meet and the answer
    // is false. The yawed neighbour's corner reaches 0.7071 towards the other cube's face at 0.5,
    // so the border lies at 1.2071.
    const OverlapCase cases[] = {
        {"same place", {0, 0, 0}, level, level, true},
        {"faces touching", {1, 0, 0}, level, level, false},
        {"resting on top, touching", {0, 1, 0}, level, level, false},
        {"sunk in a little", {0.99f, 0, 0}, level, level, true},
        {"a little apart", {1.01f, 0.3f, -0.2f}, level, level, false},
        {"yawed neighbour, corner just in", {0.5f + 0.5f * kRoot2 - 0.01f, 0, 0}, level, Yaw(45), true},
        {"yawed neighbour, corner just out", {0.5f + 0.5f * kRoot2 + 0.01f, 0, 0}, level, Yaw(45), false},
        // Only the cross product of the two ridges (the y axis, no face normal of either box)
        // tells these apart.
        {"crossed ridges, just apart", {0, ridges + 0.01f, 0}, ridgeAlongX, ridgeAlongZ, false},
        {"crossed ridges, just through", {0, ridges - 0.01f, 0}, ridgeAlongX, ridgeAlongZ, true},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const OrientedBox a = OrientedBox::Make({0, 0, 0}, glm::vec3(0.5f), c.turn);
        const OrientedBox b = OrientedBox::Make(c.centre, glm::vec3(0.5f), c.otherTurn);
        EXPECT_EQ(a.Overlaps(b), c.expected);
        // Overlap must not depend on which box is asked.
        EXPECT_EQ(b.Overlaps(a), c.expected);
    }
}

TEST(OrientedBox, BoundsHoldTheTurnedBox) {
    const OrientedBox box = OrientedBox::Make({10, 0.55f, -4}, {0.5f, 0.25f, 1.0f}, Yaw(30));
    const engine::Aabb bounds = box.Bounds();
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 point = box.centre;
        for (int axis = 0; axis < 3; ++axis) {
            // Bit number axis of the corner picks the side: corner 5 is binary 101, which gives
            // plus on x, minus on y and plus on z.
            const float sign = (corner >> axis & 1) != 0 ? 1.0f : -1.0f;
            point += box.axes[axis] * (sign * box.halfExtents[axis]);
        }
        // A box shrunk to one point turns the overlap test into a test of whether the bounds
        // contain that corner.
        EXPECT_TRUE(engine::Aabb({point, point}).Overlaps(bounds)) << corner;
    }
    // Tight apart from the rounding margin: a yawed box is only as wide as its turned footprint.
    const float width = std::cos(glm::radians(30.0f)) * 1.0f + std::sin(glm::radians(30.0f)) * 2.0f;
    // The full sizes are 1 in x and 2 in z, so the width is 0.866 + 1 = 1.866.
    EXPECT_NEAR(bounds.max.x - bounds.min.x, width, 1e-3f);
}

} // namespace
