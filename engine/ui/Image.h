#pragma once
// A coloured panel or picture on the UI, filling its rectangle.
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"

namespace engine {

class Image : public Component {
public:
    static constexpr std::string_view kTypeName = "Image";
    glm::vec4 color{1.0f};
    std::string sprite;
    float cornerRadius = 0.0f; // canvas units

    static void Describe(TypeBuilder<Image>& type) {
        type.Field("color", &Image::color)
            .Field("sprite", &Image::sprite)
            .Field("cornerRadius", &Image::cornerRadius);
    }
};

} // namespace engine
