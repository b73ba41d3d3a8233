#include "engine/render/gl/StillLayer.h"

#include <algorithm>
#include <cstring>

#include "engine/render/gl/GlHeaders.h"

namespace engine {
namespace {

// Items are told apart by their bytes: the same bytes draw the same pixels.
static_assert(sizeof(MeshItem) == sizeof(MeshId) + sizeof(glm::mat4) + 3 * sizeof(glm::vec3) +
                                      sizeof(glm::vec4) + 2 * sizeof(float) + sizeof(glm::vec2) +
                                      sizeof(TextureId),
              "a mesh item has no padding bytes");

// Mixes whole 32-bit words instead of bytes. The hash only narrows the search for a layer item;
// StillHolds confirms a match with SameBytes.
uint64_t HashOf(const MeshItem& item) {
    uint32_t words[sizeof(MeshItem) / sizeof(uint32_t)];
    std::memcpy(words, &item, sizeof(words));
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const uint32_t word : words) {
        hash = (hash ^ word) * 0x100000001b3ull;
    }
    return hash ^ (hash >> 29);
}

// Stricter than comparing numbers: 0.0 and -0.0 count as different, which costs at most a rebuild.
bool SameBytes(const MeshItem& a, const MeshItem& b) {
    return std::memcmp(&a, &b, sizeof(MeshItem)) == 0;
}

// A frame in which items that held still for this long are still drawn one by one outside the
// layer (a block set down after a drag) takes them in.
constexpr int kFramesBeforeTakingIn = 30;

} // namespace

// Resize creates all three objects together, so one check covers them. The GL context must still
// be current.
StillLayer::~StillLayer() {
    if (framebuffer_ != 0) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
}

StillLayer::View StillLayer::ViewOf(const RenderFrame& frame, const RenderTarget& target) {
    View view;
    std::memset(static_cast<void*>(&view), 0, sizeof(View)); // compared by its bytes
    view.view = frame.camera().view;
    view.projection = frame.camera().projection;
    view.cameraPosition = frame.camera().position;
    view.lightDirection = frame.lightDirection();
    view.lightColor = frame.lightColor();
    view.ambient = frame.ambient();
    view.clear = frame.clearColor();
    view.fogDensity = frame.fogDensity();
    const auto lights = frame.pointLights();
    // Slots past lightCount stay zero from the memset, so leftovers cannot make equal views
    // differ. The lights must fit the fixed array.
    std::copy(lights.begin(), lights.end(), view.lights.begin());
    view.lightCount = static_cast<int>(lights.size());
    view.framebuffer = target.framebuffer;
    view.size = target.size;
    return view;
}

bool StillLayer::Same(const View& a, const View& b) {
    return std::memcmp(&a, &b, sizeof(View)) == 0;
}

// Checks that each layer item is still in the frame. Both lists are sorted by hash, so `from` only
// moves forward. Marking matches in `held` makes duplicates count: two identical layer items need
// two such items in the frame, and a single one makes the second search fail. On failure some
// marks remain, and Plan clears them.
bool StillLayer::StillHolds(std::span<const MeshItem> items, std::vector<uint8_t>& held) const {
    size_t from = 0;
    for (const HeldItem& entry : layer_) {
        while (from < current_.size() && current_[from].hash < entry.hash) {
            ++from;
        }
        bool found = false;
        for (size_t k = from; k < current_.size() && current_[k].hash == entry.hash; ++k) {
            const uint32_t i = current_[k].index;
            if (held[i] == 0 && SameBytes(items[i], entry.item)) {
                held[i] = 1;
                found = true;
                break;
            }
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

StillLayer::Use StillLayer::Plan(const RenderFrame& frame, const RenderTarget& target,
                                 std::span<const uint8_t> candidate, std::vector<uint8_t>& held) {
    const auto items = frame.meshes();
    held.assign(items.size(), 0);
    if (!enabled_) {
        return Use::Off;
    }
    current_.clear();
    for (uint32_t i = 0; i < items.size(); ++i) {
        if (candidate[i] != 0) {
            current_.push_back({HashOf(items[i]), i});
        }
    }
    std::sort(current_.begin(), current_.end(), [](const Keyed& a, const Keyed& b) {
        return a.hash != b.hash ? a.hash < b.hash : a.index < b.index;
    });
    const View view = ViewOf(frame, target);
    const bool viewHeld = Same(view, previousView_);
    const auto stillSinceLastFrame = [&](const Keyed& k) {
        return std::binary_search(previous_.begin(), previous_.end(), k.hash);
    };

    Use use = Use::Off;
    if (valid_ && Same(view, layerView_) && StillHolds(items, held)) {
        use = Use::Copy;
        const bool stillOutside = std::any_of(current_.begin(), current_.end(), [&](const Keyed& k) {
            return held[k.index] == 0 && stillSinceLastFrame(k);
        });
        framesWithStillItemsOutside_ = stillOutside ? framesWithStillItemsOutside_ + 1 : 0;
        if (framesWithStillItemsOutside_ >= kFramesBeforeTakingIn) {
            use = Use::Rebuild;
        }
    } else {
        valid_ = false;
        use = viewHeld ? Use::Rebuild : Use::Off;
    }
    if (use == Use::Rebuild) {
        std::fill(held.begin(), held.end(), uint8_t{0});
        layer_.clear();
        for (const Keyed& k : current_) {
            if (stillSinceLastFrame(k)) {
                held[k.index] = 1;
                layer_.push_back({k.hash, items[k.index]});
            }
        }
        framesWithStillItemsOutside_ = 0;
        layerView_ = view;
        // A layer of the background alone still spares its shading (a menu has no solid mesh).
        valid_ = true;
    }
    if (use == Use::Off) {
        std::fill(held.begin(), held.end(), uint8_t{0});
    }

    previous_.clear();
    for (const Keyed& k : current_) {
        previous_.push_back(k.hash);
    }
    previousView_ = view;
    return use;
}

// The depth buffer takes the target's format: a copy between depth buffers of different sizes,
// number types or stencils is refused.
GLenum StillLayer::DepthFormatOf(const RenderTarget& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // Framebuffer 0 is the window's own and names its buffers GL_DEPTH and GL_STENCIL instead of
    // attachment points.
    const bool window = target.framebuffer == 0;
    const auto query = [](GLenum attachment, GLenum what) {
        GLint type = GL_NONE, value = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        // Asking for sizes of an absent attachment is a GL error, so its type is checked first and
        // absence reads as 0.
        if (type != GL_NONE) {
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, what, &value);
        }
        return value;
    };
    const GLenum depth = window ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
    const bool stencil =
        query(window ? GL_STENCIL : GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE) > 0;
    const GLint bits = query(depth, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
    const bool floating = query(depth, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE) == GL_FLOAT;
    if (floating) {
        return stencil ? GL_DEPTH32F_STENCIL8 : GL_DEPTH_COMPONENT32F;
    }
    if (stencil) {
        return GL_DEPTH24_STENCIL8;
    }
    // Any other bit count, including 0 for no depth buffer, falls back to 24.
    return bits == 16 ? GL_DEPTH_COMPONENT16 : bits == 32 ? GL_DEPTH_COMPONENT32 : GL_DEPTH_COMPONENT24;
}

void StillLayer::Resize(const RenderTarget& target) {
    const GLenum depthFormat = DepthFormatOf(target);
    // The names are made once; later calls only give them new storage.
    if (framebuffer_ == 0) {
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &color_);
        glGenRenderbuffers(1, &depth_);
    }
    // Unsized, with the bytes in a window's order: a driver that stores it so can copy it into
    // the window row by row instead of shading every pixel again.
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, target.size.x, target.size.y, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 nullptr);
    // The texture has a single level, and the default minifying filter expects mipmaps, without
    // which it would be incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, target.size.x, target.size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    stencil_ = depthFormat == GL_DEPTH24_STENCIL8 || depthFormat == GL_DEPTH32F_STENCIL8;
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencil_ ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, depth_);
    sizedFor_ = target;
}

bool StillLayer::BeginRebuild(const RenderFrame& frame, const RenderTarget& target) {
    // The framebuffer is compared as well as the size, because another target of equal size may
    // have a different depth format.
    if (sizedFor_.framebuffer != target.framebuffer || sizedFor_.size != target.size) {
        Resize(target);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, target.size.x, target.size.y);
    // glClear obeys the depth mask, so a mask left off by earlier drawing would keep the old
    // depth.
    glDepthMask(GL_TRUE);
    glClearColor(frame.clearColor().r, frame.clearColor().g, frame.clearColor().b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Tells the caller whether to draw the layer flipped; CopyTo turns it back using the same
    // answer.
    return UpsideDown();
}

bool StillLayer::CopyTo(const RenderTarget& target, const ScreenRect& part) {
    if (!verified_) {
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
    const glm::ivec2 size = sizedFor_.size;
    // The part's rows in the layer, which holds a window's picture upside down.
    const int x0 = part.x, x1 = part.x + part.width, y0 = part.y, y1 = part.y + part.height;
    const int from = UpsideDown() ? size.y - y1 : y0, to = UpsideDown() ? size.y - y0 : y1;
    // With the stencil too where there is one: a copy of the whole buffer is a copy of its bytes,
    // one of the depth alone may go through floats and come back a step off.
    const GLbitfield buffers =
        GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (stencil_ ? GL_STENCIL_BUFFER_BIT : GLbitfield{0});
    // Unclipped: a driver copies the rows of an unclipped blit as they are, where a clipped one
    // may be shaded pixel by pixel; the rectangles already say what to copy.
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(x0, from, x1, to, x0, UpsideDown() ? y1 : y0, x1, UpsideDown() ? y0 : y1, buffers,
                      GL_NEAREST);
    if (scissored) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    if (!verified_) {
        verified_ = true;
        if (glGetError() != GL_NO_ERROR) {
            enabled_ = valid_ = false;
            return false;
        }
    }
    return true;
}

} // namespace engine
