#pragma once
// Where the GL renderer draws: a window's framebuffer or an offscreen one, with its GL context
// current. The window system that made the context provides it.
#include <cstdint>
#include <span>

#include <glm/glm.hpp>

#include "engine/render/ScreenRect.h"

namespace engine {

enum class GlApi { Core33, Es30 };

// Where a frame is drawn: the window's own framebuffer (0) or the offscreen one.
struct RenderTarget {
    uint32_t framebuffer = 0;
    glm::ivec2 size{0};
};

class GlSurface {
public:
    virtual ~GlSurface() = default;

    virtual RenderTarget Target() const = 0;
    virtual glm::ivec2 DrawableSize() const = 0;
    // Shows the frame just drawn.
    virtual void Present() = 0;
    // Whether the target still holds the last frame drawn, so that the next one may be drawn
    // over it in parts.
    virtual bool KeepsPicture() const { return false; }
    // Whether PresentParts shows just the parts; else it shows the whole frame like Present.
    virtual bool PresentsParts() const { return false; }
    // Shows `parts` of the frame just drawn, the rest of the screen keeping its picture, and
    // leaves the target holding the frame (KeepsPicture).
    virtual void PresentParts(std::span<const ScreenRect> parts) {
        (void)parts;
        Present();
    }
};

} // namespace engine
