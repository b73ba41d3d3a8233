#pragma once
// A text on the UI, laid out in its rectangle.
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"

namespace engine {

class Text : public Component {
public:
    static constexpr std::string_view kTypeName = "Text";
    std::string text;
    float fontSize = 36.0f; // canvas units
    glm::vec4 color{1.0f};
    int alignment = 4; // 0..8: rows top, middle, bottom; columns left, centre, right

    static void Describe(TypeBuilder<Text>& type) {
        type.Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("color", &Text::color)
            .Field("alignment", &Text::alignment);
    }
};

} // namespace engine
