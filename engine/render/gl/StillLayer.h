#pragma once
// The still part of a picture: the background and every solid mesh that looked the same in the
// frame before, drawn once into a framebuffer of its own and copied, colour and depth, under each
// later frame for as long as none of them changes. A board at rest then shades only what moves
// (spinning indicators, beams, haze) instead of the whole screen sixty times a second, which on
// software GL is most of the machine.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/ScreenRect.h"
#include "engine/render/gl/GlSurface.h"

namespace engine {

class StillLayer {
public:
    enum class Use {
        Off,     // draw everything as usual
        Copy,    // the layer is up to date: copy it, then draw the items it does not hold
        Rebuild, // draw the items it is to hold and the background into it, copy it, then the rest
    };

    explicit StillLayer(bool enabled) : enabled_(enabled) {}
    ~StillLayer();
    StillLayer(const StillLayer&) = delete;
    StillLayer& operator=(const StillLayer&) = delete;

    // Decides how this frame uses the layer. `candidate[i]` says whether mesh item i may be held
    // (drawable and solid); `held[i]` comes back 1 for the items the layer shows this frame.
    Use Plan(const RenderFrame& frame, const RenderTarget& target, std::span<const uint8_t> candidate,
             std::vector<uint8_t>& held);
    // Binds the layer's framebuffer, sized to the target and cleared, for a rebuild. True when the
    // layer is to be drawn upside down: a window keeps its top row first, a framebuffer of ours
    // its bottom row, and the copy should be a plain copy of rows.
    bool BeginRebuild(const RenderFrame& frame, const RenderTarget& target);
    // Copies the layer into the target and binds the target. False when GL refuses the copy (a
    // window whose depth buffer differs from ours): the layer then stays off for good and the
    // caller draws the frame as usual.
    bool CopyTo(const RenderTarget& target, const ScreenRect& part);

private:
    // What, besides the items, decides every pixel of the layer.
    struct View {
        glm::mat4 view{0.0f}, projection{0.0f};
        glm::vec3 cameraPosition{0.0f}, lightDirection{0.0f}, lightColor{0.0f}, ambient{0.0f}, clear{0.0f};
        float fogDensity = 0.0f;
        std::array<PointLight, RenderFrame::kMaxPointLights> lights{};
        int lightCount = 0;
        uint32_t framebuffer = 0;
        glm::ivec2 size{0};
    };
    struct HeldItem {
        uint64_t hash;
        MeshItem item;
    };
    struct Keyed {
        uint64_t hash;
        uint32_t index;
    };

    static View ViewOf(const RenderFrame& frame, const RenderTarget& target);
    static bool Same(const View& a, const View& b);
    // True when every held item is still in the frame, unchanged; marks them in `held`.
    bool StillHolds(std::span<const MeshItem> items, std::vector<uint8_t>& held) const;
    static uint32_t DepthFormatOf(const RenderTarget& target);
    void Resize(const RenderTarget& target);
    bool UpsideDown() const { return sizedFor_.framebuffer == 0; }

    bool enabled_;
    bool verified_ = false; // the first copy is checked for a GL error
    bool valid_ = false;
    bool stencil_ = false;
    int framesWithStillItemsOutside_ = 0;
    View layerView_, previousView_;
    std::vector<HeldItem> layer_;    // by hash
    std::vector<uint64_t> previous_; // the hashes of the last frame's candidates, sorted
    std::vector<Keyed> current_;     // this frame's candidates by hash
    uint32_t framebuffer_ = 0, color_ = 0, depth_ = 0;
    RenderTarget sizedFor_; // the target the buffers were made for
};

} // namespace engine
