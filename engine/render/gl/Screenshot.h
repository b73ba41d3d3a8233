#pragma once

#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/gl/GlSurface.h"

namespace engine {

// Reads back what was drawn to `target`, rows from the top down (GL hands them bottom-up).
Bitmap ReadPixels(const RenderTarget& target);

// Writes `image` as a PNG file in full or not at all (see WriteWholeFile); false with the reason
// in `error` when it could not.
bool WritePng(const Bitmap& image, const std::string& path, std::string& error);

inline bool SaveScreenshot(const RenderTarget& target, const std::string& path, std::string& error) {
    return WritePng(ReadPixels(target), path, error);
}

} // namespace engine
