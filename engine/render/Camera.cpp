/*
 * Turns the owner's pose and the camera's fields into view and projection matrices, and converts
 * between world points and pixels. Both conversions use the same PixelRect and the same Projection
 * * View product, one forwards and one inverted, so a change of convention in one must be made in
 * the other.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"

namespace engine {

Camera* Camera::Main(const World& world) {
    SceneObject* object = world.FindWithTag(kMainCameraTag);
    return object ? object->GetComponent<Camera>() : nullptr;
}

glm::mat4 Camera::View() const {
    const SceneObject& object = Owner();
    glm::vec3 eye = object.Position();
    return glm::lookAtLH(eye, eye + object.Forward(), object.Up());
}

glm::vec4 Camera::PixelRect(const Screen& screen) const {
    glm::vec2 size = screen.Size();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z * size.x, viewport.w * size.y};
}

glm::mat4 Camera::Projection(const Screen& screen) const {
    glm::vec4 rect = PixelRect(screen);
    // A viewport without height would divide by zero, so it gets a square aspect.
    float aspect = rect.w > 0.0f ? rect.z / rect.w : 1.0f;
    // Applied after the projection, the shift is multiplied by clip.w and so comes out of the
    // perspective divide unchanged, the same for near and far points.
    const glm::mat4 shift = glm::translate(glm::mat4(1.0f), glm::vec3(lensShift, 0.0f));
    return shift * glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, const Screen& screen) const {
    glm::vec4 clip = Projection(screen) * View() * glm::vec4(world, 1.0f);
    glm::vec4 rect = PixelRect(screen);
    // Behind the camera clip.w is negative and x and y come out mirrored, so callers must check
    // the returned depth first.
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    float depth = glm::dot(world - Owner().Position(), Owner().Forward());
    return {rect.x + (ndc.x * 0.5f + 0.5f) * rect.z, rect.y + (ndc.y * 0.5f + 0.5f) * rect.w, depth};
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint, const Screen& screen) const {
    glm::vec4 rect = PixelRect(screen);
    glm::vec2 ndc((screenPoint.x - rect.x) / rect.z * 2.0f - 1.0f,
                  (screenPoint.y - rect.y) / rect.w * 2.0f - 1.0f);
    glm::mat4 inverse = glm::inverse(Projection(screen) * View());
    // Depth -1 is the near plane and 1 the far plane in the _NO projection, so the ray starts on
    // the near plane, not at the eye.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 to = glm::vec3(farPoint) / farPoint.w;
    return {from, glm::normalize(to - from)};
}

} // namespace engine
