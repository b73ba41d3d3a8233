#include "engine/render/ViewFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// The bounding rectangle at tan(fov / 2) == 1 and no shift; at tangent t every edge is divided by
// t, so with a shift s the rectangle shrinks towards s as the view widens.
ClearRect UnitBounds(std::span<const glm::vec3> viewPoints, float aspect) {
    ClearRect bounds{glm::vec2(std::numeric_limits<float>::max()),
                     glm::vec2(-std::numeric_limits<float>::max())};
    for (const glm::vec3& p : viewPoints) {
        if (p.z <= 0.0f) continue;
        const glm::vec2 ndc(p.x / (p.z * aspect), p.y / p.z);
        bounds.min = glm::min(bounds.min, ndc);
        bounds.max = glm::max(bounds.max, ndc);
    }
    return bounds;
}

// The least tangent from which on an edge at `unit` (at tangent 1, measured from the shift) stays
// on the near side of a line at `limit` (also from the shift): below it when `below`, above it
// otherwise. Infinity when widening never gets it there.
float Passing(float unit, float limit, bool below) {
    if (below) return limit > 0.0f ? std::max(unit, 0.0f) / limit : INFINITY;
    return limit < 0.0f ? std::min(unit, 0.0f) / limit : INFINITY;
}

// Filling the band along its tighter axis, centred in it, then widening until every rectangle is
// missed. Gives the tangent of half the field of view.
float FitInBand(const ClearRect& unit, ClearRect band, std::span<const ClearRect> clear, glm::vec2& shift) {
    const glm::vec2 span = glm::max(unit.max - unit.min, glm::vec2(1e-6f));
    const glm::vec2 room = glm::max(band.max - band.min, glm::vec2(1e-3f));
    float tangent = std::max(span.x / room.x, span.y / room.y);
    shift = (band.min + band.max) * 0.5f - (unit.min + unit.max) * 0.5f / tangent;
    for (const ClearRect& rect : clear) {
        const glm::vec2 low = rect.min - shift, high = rect.max - shift;
        // Any one side of separation will do: the nearest to reach.
        const float apart = std::min({Passing(unit.max.x, low.x, true), Passing(unit.min.x, high.x, false),
                                      Passing(unit.max.y, low.y, true), Passing(unit.min.y, high.y, false)});
        if (std::isfinite(apart)) tangent = std::max(tangent, apart);
    }
    return tangent;
}

} // namespace

LensFit FitLens(std::span<const glm::vec3> viewPoints, float aspect, ClearRect band,
                std::span<const ClearRect> clear) {
    const ClearRect unit = UnitBounds(viewPoints, aspect);
    if (unit.min.x > unit.max.x) return {};
    // The band may start above any of the rectangles, the others then passed beside: whichever
    // start leaves the largest picture. Of starts that leave the same, the highest wins, so that
    // points held by the width sit in the middle between the rectangles above and below them
    // rather than in the middle of all the room down to the screen's edge.
    constexpr float kSame = 1e-4f;
    glm::vec2 shift;
    float tangent = FitInBand(unit, band, clear, shift);
    float start = band.min.y;
    for (const ClearRect& rect : clear) {
        if (rect.max.y <= band.min.y) continue;
        ClearRect raised = band;
        raised.min.y = rect.max.y;
        glm::vec2 above;
        const float over = FitInBand(unit, raised, clear, above);
        const bool same = std::abs(over - tangent) <= kSame * tangent;
        if ((over < tangent && !same) || (same && raised.min.y > start)) {
            tangent = over;
            shift = above;
            start = raised.min.y;
        }
    }
    return {glm::degrees(2.0f * std::atan(tangent)), shift};
}

ClearRect ProjectedBounds(std::span<const glm::vec3> viewPoints, float aspect, const LensFit& fit) {
    const ClearRect unit = UnitBounds(viewPoints, aspect);
    const float tangent = std::tan(glm::radians(fit.fieldOfView) / 2.0f);
    return {unit.min / tangent + fit.shift, unit.max / tangent + fit.shift};
}

} // namespace engine
