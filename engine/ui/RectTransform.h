#pragma once
// Places a UI object inside its parent's rectangle: anchors (shares of the parent), a pivot, and a
// size added to the anchored span. The anchored position is the object's local position (x, y), so
// position tweens move UI objects too; the object's local scale scales it about its pivot.
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"

namespace engine {

struct UiRectangle {
    glm::vec2 min{0.0f}; // pixels, origin bottom-left
    glm::vec2 max{0.0f};
    glm::vec2 Size() const { return max - min; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

class RectTransform : public Component {
public:
    static constexpr std::string_view kTypeName = "RectTransform";
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};
    // On a screen wider than high, with `landscape` set, the rectangle stands at these anchors
    // and this anchored position instead, and is this size where one is given (a non-zero one):
    // a column of controls and a panel that sit one above the other in portrait go side by side.
    bool landscape = false;
    glm::vec2 landscapeAnchor{0.5f};
    glm::vec2 landscapePivot{0.5f};
    glm::vec2 landscapePosition{0.0f};
    glm::vec2 landscapeSize{0.0f};

    static void Describe(TypeBuilder<RectTransform>& type) {
        type.Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("pivot", &RectTransform::pivot)
            .Field("sizeDelta", &RectTransform::sizeDelta)
            .Field("landscape", &RectTransform::landscape)
            .Field("landscapeAnchor", &RectTransform::landscapeAnchor)
            .Field("landscapePivot", &RectTransform::landscapePivot)
            .Field("landscapePosition", &RectTransform::landscapePosition)
            .Field("landscapeSize", &RectTransform::landscapeSize);
    }

    glm::vec2 AnchoredPosition() const { return glm::vec2(Owner().LocalPosition()); }

    // The rectangle on screen in pixels, through every parent up to the canvas; empty without one.
    UiRectangle ScreenRect(const Screen& screen) const;
    // Pixels per canvas unit times the scales on the way down: what a font size is multiplied by.
    float PixelScale(const Screen& screen) const;
};

} // namespace engine
