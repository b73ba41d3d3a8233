/*
 * Measures, at each step, which part of the screen is free for the board and fits the camera's
 * lens to it. Fitted turns the controls and panels into rectangles in normalised coordinates, from
 * -1 to 1 across the camera's pixel rectangle, and passes them to engine::FitLens with the box
 * corners from ViewCorners. OnStep changes nothing until SetBoard has given a box. Fitted is const
 * but refills the shared list `clear`.
 */
#include "game/presentation/BoardFraming.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace game {

void BoardFraming::OnCreate() {
    camera = Owner().GetComponent<engine::Camera>();
    // Fitted adds at most one rectangle per control, so with this room it need not allocate at
    // each step.
    clear.reserve(controls.size());
}

void BoardFraming::SetBoard(glm::vec3 min, glm::vec3 max) {
    boxMin = min;
    boxMax = max;
    hasBoard = true;
}

std::array<glm::vec3, 8> BoardFraming::ViewCorners() const {
    std::array<glm::vec3, 8> corners{};
    const engine::Camera* view = camera.Get();
    if (!view) return corners;
    const glm::mat4 toView = view->View();
    // Bits 0, 1 and 2 of i choose max over min on x, y and z: i = 5 gives max x, min y, max z.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? boxMax.x : boxMin.x, (i & 2) ? boxMax.y : boxMin.y,
                               (i & 4) ? boxMax.z : boxMin.z);
        corners[i] = glm::vec3(toView * glm::vec4(corner, 1.0f));
    }
    return corners;
}

engine::LensFit BoardFraming::Fitted() const {
    const engine::Camera* view = camera.Get();
    const auto* screen = GetWorld().GetService<engine::Screen>();
    if (!view || !screen || !hasBoard)
        return view ? engine::LensFit{view->fieldOfView, view->lensShift} : engine::LensFit{};
    const glm::vec4 pixels = view->PixelRect(*screen);
    // An empty view would make ndc and the aspect ratio below divide by zero, so the lens stays as
    // it is.
    if (pixels.z <= 0.0f || pixels.w <= 0.0f) return {view->fieldOfView, view->lensShift};

    // Controls wholly in the top part of the screen close the band from above; any other is kept
    // clear of the board's box.
    constexpr float kTopPart = 0.3f;
    engine::ClearRect band{glm::vec2(-1.0f + margin), glm::vec2(1.0f - margin)};
    const auto ndc = [&](glm::vec2 p) {
        return (p - glm::vec2(pixels.x, pixels.y)) / glm::vec2(pixels.z, pixels.w) * 2.0f - 1.0f;
    };
    clear.clear();
    for (const auto& control : controls) {
        // Controls count even while their object is inactive; only the panels below are tested for
        // being shown.
        const auto* rect = control ? control->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        const engine::UiRectangle on = rect->ScreenRect(*screen);
        const engine::ClearRect kept{ndc(on.min - controlGap), ndc(on.max + controlGap)};
        if (kept.min.y > kTopPart)
            band.max.y = std::min(band.max.y, kept.min.y);
        else
            clear.push_back(kept);
    }
    // Panels follow the controls because the areas compared here depend on the top edge those have
    // already lowered.
    for (const auto& panel : panels) {
        const auto* rect =
            panel && panel->ActiveInHierarchy() ? panel->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        const engine::UiRectangle on = rect->ScreenRect(*screen);
        const engine::ClearRect kept{ndc(on.min - controlGap), ndc(on.max + controlGap)};
        // A panel stands at the left or at the bottom: the band's share left beside it, and the
        // share left above it.
        const float beside = (band.max.x - std::max(band.min.x, kept.max.x)) * (band.max.y - band.min.y);
        const float above = (band.max.x - band.min.x) * (band.max.y - std::max(band.min.y, kept.max.y));
        // In a band from -0.98 to 0.98 both ways, a panel reaching x = -0.4 and y = 0.8 leaves
        // about 2.70 beside it and 0.35 above, so the left edge moves to -0.4.
        if (beside > above)
            band.min.x = std::max(band.min.x, kept.max.x);
        else
            band.min.y = std::max(band.min.y, kept.max.y);
    }
    return engine::FitLens(ViewCorners(), pixels.z / pixels.w, band, clear);
}

void BoardFraming::OnStep() {
    engine::Camera* view = camera.Get();
    if (!view || !hasBoard) return;
    const engine::LensFit fit = Fitted();
    view->fieldOfView = fit.fieldOfView;
    view->lensShift = fit.shift;
}

} // namespace game
