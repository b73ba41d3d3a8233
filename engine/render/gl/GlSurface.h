#pragma once
// Where the GL renderer draws: a window's framebuffer or an offscreen one, with its GL context
// current. The window system that made the context provides it.
#include <cstdint>

#include <glm/glm.hpp>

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
};

} // namespace engine
