#pragma once
// The root of a screen-space UI: everything below it is laid out in canvas units, which scale
// with the screen from a reference resolution (blending between matching its width and height).
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"

namespace engine {

class Canvas final : public Component {
public:
    static constexpr std::string_view kTypeName = "Canvas";
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f; // 0 follows the width, 1 the height
    int sortOrder = 0;
    // Canvas units that always fit the screen's height (0: no such floor): on a wide, low screen
    // the blend would scale a tall panel beyond the top and bottom.
    float fitHeight = 0.0f;

    static void Describe(TypeBuilder<Canvas>& type) {
        type.Field("referenceResolution", &Canvas::referenceResolution)
            .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
            .Field("sortOrder", &Canvas::sortOrder)
            .Field("fitHeight", &Canvas::fitHeight);
    }

    // Pixels per canvas unit on this screen.
    float ScaleFactor(const Screen& screen) const;
};

} // namespace engine
