#pragma once
// A perspective camera on a scene object: it looks along its object's forward axis (+z), with +x
// to the right and +y up on screen. Screen points are pixels with the origin at the bottom-left.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera : public Component {
public:
    static constexpr std::string_view kTypeName = "Camera";
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f}; // x, y, width, height as shares of the screen
    glm::vec4 background{0.02f, 0.02f, 0.04f, 1.0f};
    // Where the point straight ahead lands, in normalised device coordinates of the viewport (a
    // shifted lens): the picture moves on screen while the camera keeps its pose.
    glm::vec2 lensShift{0.0f};

    static void Describe(TypeBuilder<Camera>& type) {
        type.Field("fieldOfView", &Camera::fieldOfView)
            .Field("nearClip", &Camera::nearClip)
            .Field("farClip", &Camera::farClip)
            .Field("viewport", &Camera::viewport)
            .Field("background", &Camera::background)
            .Field("lensShift", &Camera::lensShift);
    }

    // The camera of the active object tagged "MainCamera", or null.
    static Camera* Main(const World& world);

    glm::mat4 View() const;
    glm::mat4 Projection(const Screen& screen) const;
    // Pixels of the viewport rectangle: x, y, width, height.
    glm::vec4 PixelRect(const Screen& screen) const;
    // x, y in pixels; z the distance in front of the camera (negative: behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 world, const Screen& screen) const;
    Ray ScreenPointToRay(glm::vec2 screenPoint, const Screen& screen) const;
};

} // namespace engine
