#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Eight-bit RGBA pixels, rows from the top of the picture down.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4

    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

} // namespace engine
