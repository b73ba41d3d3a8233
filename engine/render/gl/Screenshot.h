#pragma once

#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/gl/GlSurface.h"

namespace engine {

// Reads back what was drawn to `target`, rows from the top down (GL hands them bottom-up).
Bitmap ReadPixels(const RenderTarget& target);

bool WritePng(const Bitmap& image, const std::string& path);

inline bool SaveScreenshot(const RenderTarget& target, const std::string& path) {
    return WritePng(ReadPixels(target), path);
}

} // namespace engine
