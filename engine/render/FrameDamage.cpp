#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Pixels added around every item's bounds: rasterisation rounds to the pixel, and smoothed edges
// reach past it.
constexpr int kMargin = 2;
// Rectangles this close are drawn as one: a pass over the whole draw list costs more than the
// pixels between them.
constexpr int kJoin = 16;
// The share of a change's pixels that changed in the frame before too, for motion in place.
constexpr double kInPlaceShare = 0.8;
// Beyond this share of the screen, one pass over all of it is cheaper than several.
constexpr double kMostShare = 0.5;
// How far a beam's drawn band reaches from its axis, in core widths: the halo is four cores wide,
// half of that on each side, pushed out along the axis and across it (times the square root of 2).
constexpr float kLineReach = 3.0f;

// Plain items (every member four bytes wide) are told apart by their bytes.
template <class T> bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameView(const RenderFrame& a, const RenderFrame& b) {
    const auto lightsA = a.pointLights(), lightsB = b.pointLights();
    return SameBytes(a.camera().view, b.camera().view) &&
           SameBytes(a.camera().projection, b.camera().projection) &&
           SameBytes(a.camera().position, b.camera().position) && a.lightDirection() == b.lightDirection() &&
           a.lightColor() == b.lightColor() && a.ambient() == b.ambient() &&
           a.clearColor() == b.clearColor() && a.fogDensity() == b.fogDensity() &&
           lightsA.size() == lightsB.size() &&
           (lightsA.empty() || std::memcmp(lightsA.data(), lightsB.data(), lightsA.size_bytes()) == 0);
}

bool SameSprite(const SpriteItem& a, const SpriteItem& b) {
    return SameBytes(a.model, b.model) && SameBytes(a.color, b.color) && a.texture == b.texture &&
           a.mirrorX == b.mirrorX && a.additive == b.additive;
}

bool SameUi(const UiItem& a, const UiItem& b, const RenderFrame& frameA, const RenderFrame& frameB) {
    return a.kind == b.kind && SameBytes(a.rect, b.rect) && SameBytes(a.color, b.color) &&
           a.cornerRadius == b.cornerRadius && a.ringWidth == b.ringWidth && a.texture == b.texture &&
           SameBytes(a.uvRect, b.uvRect) && a.pixelSize == b.pixelSize && a.horizontal == b.horizontal &&
           a.vertical == b.vertical && a.wrap == b.wrap &&
           (a.kind != UiItem::Kind::Text || frameA.Text(a) == frameB.Text(b));
}

ScreenRect Around(float x0, float y0, float x1, float y1) {
    const int left = static_cast<int>(std::floor(x0)) - kMargin,
              bottom = static_cast<int>(std::floor(y0)) - kMargin;
    const int right = static_cast<int>(std::ceil(x1)) + kMargin,
              top = static_cast<int>(std::ceil(y1)) + kMargin;
    return {left, bottom, right - left, top - bottom};
}

ScreenRect Grown(const ScreenRect& rect, int by) {
    return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

} // namespace

void FrameDamage::Compare(const RenderFrame& frame, glm::ivec2 size, Shapes& shapes) {
    count_ = 0;
    whole_ = !known_ || size != size_ || !SameView(frame, shown_);
    if (!whole_) {
        viewProjection_ = frame.camera().projection * frame.camera().view;
        pixelsPerUnit_ = static_cast<float>(size.y) * frame.camera().projection[1][1] * 0.5f;
        shapes_ = &shapes;
        boxes_ = shapes.MeshBoxes();
        points_ = shapes.MeshPoints();
        const auto bytes = [](const auto& a, const auto& b) { return SameBytes(a, b); };
        // Each item's bounds are asked with the frame it belongs to (a text's characters are there).
        CompareItems(frame, frame.meshes(), shown_.meshes(), bytes,
                     [this](const MeshItem& i, const RenderFrame&) { return MeshRect(i); });
        CompareItems(frame, frame.lines(), shown_.lines(), bytes,
                     [this](const LineItem& i, const RenderFrame&) { return LineRect(i); });
        CompareItems(frame, frame.sprites(), shown_.sprites(), SameSprite,
                     [this](const SpriteItem& i, const RenderFrame&) { return SpriteRect(i); });
        CompareItems(frame, frame.particles(), shown_.particles(), bytes,
                     [this](const ParticlePoint& p, const RenderFrame&) { return ParticleRect(p); });
        CompareItems(
            frame, frame.ui(), shown_.ui(),
            [&](const UiItem& a, const UiItem& b) { return SameUi(a, b, frame, shown_); },
            [this](const UiItem& item, const RenderFrame& owner) { return UiRectOf(item, owner); });
        long area = 0;
        for (const ScreenRect& rect : Rects())
            area += rect.Area();
        if (static_cast<double>(area) > kMostShare * size.x * size.y) whole_ = true;
    }
    if (whole_) count_ = 0;
    comparedSize_ = size;
}

void FrameDamage::Keep(const RenderFrame& frame) {
    shown_ = frame;
    size_ = comparedSize_;
    known_ = true;
    keptRects_ = rects_;
    keptCount_ = count_;
}

bool FrameDamage::InPlace() const {
    if (whole_ || count_ == 0) return false;
    long area = 0, shared = 0;
    for (const ScreenRect& rect : Rects()) {
        area += rect.Area();
        for (int k = 0; k < keptCount_; ++k)
            shared += rect.Intersect(keptRects_[static_cast<std::size_t>(k)]).Area();
    }
    return static_cast<double>(shared) >= kInPlaceShare * static_cast<double>(area);
}

// Items are matched by their place in the list: a frame lists the world in the same order each
// time, so an item inserted early only makes the comparison damage more than it must.
template <class Item, class Same, class Bounds>
void FrameDamage::CompareItems(const RenderFrame& frame, std::span<const Item> now,
                               std::span<const Item> before, Same same, Bounds bounds) {
    const std::size_t common = std::min(now.size(), before.size());
    for (std::size_t i = 0; i < common && !whole_; ++i)
        if (!same(now[i], before[i])) {
            Add(bounds(now[i], frame));
            Add(bounds(before[i], shown_));
        }
    for (std::size_t i = common; i < now.size() && !whole_; ++i)
        Add(bounds(now[i], frame));
    for (std::size_t i = common; i < before.size() && !whole_; ++i)
        Add(bounds(before[i], shown_));
}

ScreenRect FrameDamage::Covering(std::span<const glm::vec4> clip) const {
    return CoveringOn(clip, size_);
}

ScreenRect FrameDamage::CoveringOn(std::span<const glm::vec4> clip, glm::ivec2 size) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const glm::vec4& p : clip) {
        if (p.w < 1e-4f) return {0, 0, size.x, size.y};
        const float x = (p.x / p.w * 0.5f + 0.5f) * static_cast<float>(size.x);
        const float y = (p.y / p.w * 0.5f + 0.5f) * static_cast<float>(size.y);
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    // Far off screen the floats leave the range of ints; the screen is all that counts.
    const auto clamp = [](float v, float limit) {
        return std::clamp(v, -kJoin * 4.0f, limit + kJoin * 4.0f);
    };
    return Around(clamp(x0, static_cast<float>(size.x)), clamp(y0, static_cast<float>(size.y)),
                  clamp(x1, static_cast<float>(size.x)), clamp(y1, static_cast<float>(size.y)));
}

ScreenRect FrameDamage::MeshRect(const MeshItem& item) const {
    return MeshBounds(item, viewProjection_, size_, *shapes_);
}

ScreenRect FrameDamage::MeshBounds(const MeshItem& item, const glm::mat4& viewProjection, glm::ivec2 size,
                                   const Shapes& shapes) {
    const auto boxes = shapes.MeshBoxes();
    // A mesh the renderer does not know is not drawn.
    if (item.mesh >= boxes.size()) return {};
    const MeshBox& box = boxes[item.mesh];
    const glm::mat4 toClip = viewProjection * item.model;
    if (box.pointCount > 0) {
        const auto points = shapes.MeshPoints();
        std::array<glm::vec4, kMostPoints> clip;
        for (uint32_t i = 0; i < box.pointCount; ++i)
            clip[i] = toClip * glm::vec4(points[box.firstPoint + i], 1.0f);
        return CoveringOn(std::span<const glm::vec4>(clip.data(), box.pointCount), size);
    }
    std::array<glm::vec4, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 p((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                          (i & 4) ? box.max.z : box.min.z);
        corners[static_cast<std::size_t>(i)] = toClip * glm::vec4(p, 1.0f);
    }
    return CoveringOn(corners, size);
}

ScreenRect FrameDamage::LineRect(const LineItem& item) const {
    const float reach = item.width * kLineReach;
    const glm::vec3 low = glm::min(item.from, item.to) - reach, high = glm::max(item.from, item.to) + reach;
    std::array<glm::vec4, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 p((i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z);
        corners[static_cast<std::size_t>(i)] = viewProjection_ * glm::vec4(p, 1.0f);
    }
    return Covering(corners);
}

ScreenRect FrameDamage::SpriteRect(const SpriteItem& item) const {
    const glm::mat4 toClip = viewProjection_ * item.model;
    const std::array<glm::vec4, 4> corners = {
        toClip * glm::vec4(-0.5f, -0.5f, 0.0f, 1.0f), toClip * glm::vec4(0.5f, -0.5f, 0.0f, 1.0f),
        toClip * glm::vec4(-0.5f, 0.5f, 0.0f, 1.0f), toClip * glm::vec4(0.5f, 0.5f, 0.0f, 1.0f)};
    return Covering(corners);
}

// As the particle program sizes its points: world size over distance, 1 to 255 pixels.
ScreenRect FrameDamage::ParticleRect(const ParticlePoint& point) const {
    const glm::vec4 clip = viewProjection_ * glm::vec4(point.position, 1.0f);
    if (clip.w < 1e-4f) return {0, 0, size_.x, size_.y};
    const float half = std::clamp(point.size * pixelsPerUnit_ / clip.w, 1.0f, 255.0f) * 0.5f;
    const ScreenRect centre = Covering(std::span<const glm::vec4>(&clip, 1));
    return Grown(centre, static_cast<int>(std::ceil(half)));
}

// A text covers only its glyphs, which may be much less than its rectangle (a title's).
ScreenRect FrameDamage::UiRectOf(const UiItem& item, const RenderFrame& frame) const {
    const UiRect r = item.kind == UiItem::Kind::Text ? shapes_->TextInk(frame.Text(item), item) : item.rect;
    return Around(r.x, r.y, r.x + r.width, r.y + r.height);
}

void FrameDamage::Add(ScreenRect rect) {
    rect = rect.Intersect({0, 0, size_.x, size_.y});
    if (rect.Empty()) return;
    for (;;) {
        int join = -1;
        for (int i = 0; i < count_ && join < 0; ++i)
            if (!Grown(rects_[static_cast<std::size_t>(i)], kJoin).Intersect(rect).Empty()) join = i;
        if (join < 0 && count_ < kMostRects) break;
        if (join < 0) {
            // Full: the rectangle joins the one it grows least.
            long least = 0;
            for (int i = 0; i < count_; ++i) {
                const ScreenRect& r = rects_[static_cast<std::size_t>(i)];
                const long growth = r.Union(rect).Area() - r.Area();
                if (join < 0 || growth < least) {
                    join = i;
                    least = growth;
                }
            }
        }
        rect = rect.Union(rects_[static_cast<std::size_t>(join)]);
        rects_[static_cast<std::size_t>(join)] = rects_[static_cast<std::size_t>(count_ - 1)];
        --count_;
    }
    rects_[static_cast<std::size_t>(count_++)] = rect;
}

} // namespace engine
