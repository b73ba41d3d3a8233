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
    // A text too wide for its box may break onto more lines; one that must read as one line (a
    // label and its number) shrinks instead.
    bool wrap = true;

    static void Describe(TypeBuilder<Text>& type) {
        type.Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("color", &Text::color)
            .Field("alignment", &Text::alignment)
            .Field("wrap", &Text::wrap);
    }
};

} // namespace engine
