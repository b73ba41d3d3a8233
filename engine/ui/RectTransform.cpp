/*
 * Turns a UI object's anchors, pivot, size and position into screen pixels. Both public queries
 * run the same recursion, which climbs to the nearest canvas and works out each rectangle from its
 * parent's on the way back. Nothing is cached, so each call walks the chain again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

namespace engine {
namespace {

struct Placement {
    UiRectangle rect;
    float scale = 0.0f; // pixels per unit of this object's own size
};

Placement Place(const SceneObject& object, const Screen& screen) {
    // A canvas ends the climb even when it has a parent, so it always covers the whole screen.
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        float factor = canvas->ScaleFactor(screen);
        return {{{0.0f, 0.0f}, screen.Size()}, factor};
    }
    const SceneObject* parent = object.Parent();
    if (!parent) return {};
    Placement outer = Place(*parent, screen);
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect || outer.scale == 0.0f) return outer; // a plain object passes its parent's rect on
    const bool wide = rect->landscape && screen.width > screen.height;
    // One landscape anchor serves as both corners, so the span is zero and the size comes from
    // landscapeSize or sizeDelta alone.
    const glm::vec2 anchorMin = wide ? rect->landscapeAnchor : rect->anchorMin;
    const glm::vec2 anchorMax = wide ? rect->landscapeAnchor : rect->anchorMax;
    const glm::vec2 pivot = wide ? rect->landscapePivot : rect->pivot;
    const glm::vec2 position = wide ? rect->landscapePosition : rect->AnchoredPosition();
    glm::vec2 parentMin = outer.rect.min, parentSize = outer.rect.Size();
    glm::vec2 anchorFrom = parentMin + anchorMin * parentSize;
    glm::vec2 anchorTo = parentMin + anchorMax * parentSize;
    const bool sized = wide && rect->landscapeSize != glm::vec2(0.0f);
    // The span is already in pixels, so only the added size is scaled: 300 pixels plus 100 units
    // at scale 2 gives 500.
    glm::vec2 size = (anchorTo - anchorFrom) + (sized ? rect->landscapeSize : rect->sizeDelta) * outer.scale;
    glm::vec2 pivotAt = anchorFrom + (anchorTo - anchorFrom) * pivot + position * outer.scale;
    glm::vec2 scale(object.LocalScale());
    size *= scale;
    UiRectangle placed{pivotAt - size * pivot, pivotAt + size * (glm::vec2(1.0f) - pivot)};
    return {placed, outer.scale * scale.y};
}

} // namespace

UiRectangle RectTransform::ScreenRect(const Screen& screen) const {
    return Place(Owner(), screen).rect;
}

float RectTransform::PixelScale(const Screen& screen) const {
    return Place(Owner(), screen).scale;
}

} // namespace engine
