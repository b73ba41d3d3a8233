#pragma once
// A rectangle of whole pixels on the drawable: origin at the bottom-left corner, y up (GL's
// window coordinates, the same as UI items').
#include <algorithm>

namespace engine {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    long Area() const { return Empty() ? 0 : static_cast<long>(width) * height; }
    // The smallest rectangle that holds both.
    ScreenRect Union(const ScreenRect& other) const {
        if (Empty()) return other;
        if (other.Empty()) return *this;
        const int x0 = std::min(x, other.x), y0 = std::min(y, other.y);
        const int x1 = std::max(x + width, other.x + other.width),
                  y1 = std::max(y + height, other.y + other.height);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    ScreenRect Intersect(const ScreenRect& other) const {
        const int x0 = std::max(x, other.x), y0 = std::max(y, other.y);
        const int x1 = std::min(x + width, other.x + other.width),
                  y1 = std::min(y + height, other.y + other.height);
        return x1 > x0 && y1 > y0 ? ScreenRect{x0, y0, x1 - x0, y1 - y0} : ScreenRect{};
    }
    bool operator==(const ScreenRect&) const = default;
};

} // namespace engine
