#pragma once
// Which parts of the screen a frame changes against the frame drawn before it, for a screen that
// keeps its last picture: each draw item that differs (or is new, or gone) damages the pixels its
// bounds cover, before and after; a change of the view, the lights or the size damages them all.
// A board at rest whose only motion is a spinning decoration then redraws and shows a few
// thousand pixels a frame instead of the whole window. The parts are few rectangles, merged where
// they touch, so that drawing each of them stays cheap.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/RenderFrame.h"
#include "engine/render/ScreenRect.h"

namespace engine {

class FrameDamage {
public:
    static constexpr int kMostRects = 4;
    // Meshes of at most this many distinct points are bounded by their points.
    static constexpr std::size_t kMostPoints = 64;
    // A mesh's bounds in its own space, by MeshId; a small mesh also lists its points (in
    // Shapes::MeshPoints), whose bounds on screen hug it closer than its box's.
    struct MeshBox {
        glm::vec3 min{0.0f}, max{0.0f};
        uint32_t firstPoint = 0, pointCount = 0;
    };
    // What the renderer knows of the shapes it draws.
    class Shapes {
    public:
        virtual std::span<const MeshBox> MeshBoxes() const = 0;
        virtual std::span<const glm::vec3> MeshPoints() const = 0;
        // Where the glyphs of a text item land on screen.
        virtual UiRect TextInk(std::string_view text, const UiItem& item) = 0;

    protected:
        ~Shapes() = default;
    };

    // Compares `frame`, to be shown at `size` pixels, with the picture on screen.
    void Compare(const RenderFrame& frame, glm::ivec2 size, Shapes& shapes);
    // `frame`, compared last, is now the picture on screen.
    void Keep(const RenderFrame& frame);
    // Every pixel may have changed.
    bool Whole() const { return whole_; }
    // The parts that may have changed, when not Whole(); none when nothing did.
    std::span<const ScreenRect> Rects() const { return {rects_.data(), static_cast<std::size_t>(count_)}; }
    // Where `item` may cover pixels on a screen of `size` seen through `viewProjection`.
    static ScreenRect MeshBounds(const MeshItem& item, const glm::mat4& viewProjection, glm::ivec2 size,
                                 const Shapes& shapes);
    // Whether what changed changed where the frame kept last had changed too, nearly all of it:
    // motion in place (a spin, a flicker), not across the screen.
    bool InPlace() const;
    // The next comparison finds every pixel changed: the screen lost its picture.
    void Forget() { known_ = false; }

private:
    template <class Item, class Same, class Bounds>
    void CompareItems(const RenderFrame& frame, std::span<const Item> now, std::span<const Item> before,
                      Same same, Bounds bounds);
    // Bounds of clip-space points; all of the screen when one lies behind the eye.
    ScreenRect Covering(std::span<const glm::vec4> clip) const;
    static ScreenRect CoveringOn(std::span<const glm::vec4> clip, glm::ivec2 size);
    ScreenRect MeshRect(const MeshItem& item) const;
    ScreenRect LineRect(const LineItem& item) const;
    ScreenRect SpriteRect(const SpriteItem& item) const;
    ScreenRect ParticleRect(const ParticlePoint& point) const;
    ScreenRect UiRectOf(const UiItem& item, const RenderFrame& frame) const;
    void Add(ScreenRect rect);

    RenderFrame shown_;
    glm::ivec2 size_{0};
    bool known_ = false;
    bool whole_ = true;
    glm::mat4 viewProjection_{1.0f};
    float pixelsPerUnit_ = 0.0f;
    Shapes* shapes_ = nullptr;
    std::span<const MeshBox> boxes_;
    std::span<const glm::vec3> points_;
    std::array<ScreenRect, kMostRects> rects_{}, keptRects_{};
    int count_ = 0, keptCount_ = 0;
    glm::ivec2 comparedSize_{0};
};

} // namespace engine
