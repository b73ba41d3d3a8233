/*
 * Checks that a camera's two conversions, from world to screen and from screen to ray, undo each
 * other, and that the lens shift and the screen axes have the expected scale and sign. A single
 * camera serves the whole test, so lensShift is set again before each group of checks.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/support/SceneHarness.h"

namespace {

// Screen points and rays agree with the lens straight or shifted, and a shifted lens puts the
// point straight ahead at the shift.
TEST(Camera, ScreenPointsAndRaysAgree) {
    support::SceneHarness harness;
    engine::Camera* camera = nullptr;
    harness.Build([&](engine::World& world) {
        auto& object = world.CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.SetLocalPosition({-0.4f, 9.0f, 30.0f});
        object.SetLocalEulerAngles({55.0f, 0.0f, 0.0f});
        camera = &object.AddComponent<engine::Camera>();
    });
    EXPECT_EQ(engine::Camera::Main(harness.world), camera);
    engine::Screen screen{720, 1280};
    const glm::vec3 points[] = {{-0.4f, 0.55f, 36.3f}, {2.0f, 0.55f, 34.0f}, {-3.0f, 0.0f, 38.0f}};
    for (glm::vec2 shift : {glm::vec2(0.0f), glm::vec2(0.1f, -0.3f)})
        for (glm::vec3 world : points) {
            camera->lensShift = shift;
            glm::vec3 onScreen = camera->WorldToScreenPoint(world, screen);
            // A positive depth means that the point is in front of the camera; the rays below
            // depend on that.
            EXPECT_GT(onScreen.z, 0.0f);
            engine::Ray ray = camera->ScreenPointToRay(glm::vec2(onScreen), screen);
            glm::vec3 toPoint = glm::normalize(world - ray.origin);
            // Both vectors have unit length, so this bound allows an angle of about a quarter of a
            // degree.
            EXPECT_GT(glm::dot(toPoint, ray.direction), 0.99999f);
        }
    camera->lensShift = {0.1f, -0.3f};
    const glm::vec3 ahead = camera->Owner().Position() + 10.0f * camera->Owner().Forward();
    const glm::vec3 shifted = camera->WorldToScreenPoint(ahead, screen);
    // A shift counts in half screens from the centre: 0.5 + 0.1 / 2 = 0.55 across and 0.5 - 0.3 /
    // 2 = 0.35 up.
    EXPECT_NEAR(shifted.x, 0.55f * 720.0f, 0.5f);
    EXPECT_NEAR(shifted.y, 0.35f * 1280.0f, 0.5f);
    camera->lensShift = {0.0f, 0.0f};
    // +x is to the right on screen, +y up.
    glm::vec3 centre = camera->WorldToScreenPoint({-0.4f, 0.55f, 36.3f}, screen);
    EXPECT_GT(camera->WorldToScreenPoint({0.6f, 0.55f, 36.3f}, screen).x, centre.x);
    EXPECT_GT(camera->WorldToScreenPoint({-0.4f, 1.55f, 36.3f}, screen).y, centre.y);
}

} // namespace
