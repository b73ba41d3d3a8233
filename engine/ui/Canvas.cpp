/*
 * Computes a canvas's scale on a screen by blending its width and height ratios to the reference
 * resolution, capped through `fitHeight` when that is positive.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::ScaleFactor(const Screen& screen) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    float byWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
    float byHeight = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
    // Blending logarithms lets opposite ratios cancel: 2 and 0.5 at a match of 0.5 give 1, not
    // 1.25.
    const float blended = std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
    return fitHeight > 0.0f ? std::min(blended, static_cast<float>(screen.height) / fitHeight) : blended;
}

} // namespace engine
