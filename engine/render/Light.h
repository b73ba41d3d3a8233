#pragma once
// A light: directional (it shines along its object's forward axis) or a point light with a range.
#include <string_view>

#include "engine/core/SceneObject.h"

namespace engine {

class Light final : public Component {
public:
    static constexpr std::string_view kTypeName = "Light";
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    bool directional = true;
    float range = 10.0f;

    static void Describe(TypeBuilder<Light>& type) {
        type.Field("color", &Light::color)
            .Field("intensity", &Light::intensity)
            .Field("directional", &Light::directional)
            .Field("range", &Light::range);
    }
};

} // namespace engine
