/*
 * Opens an SDL window with an OpenGL context and shows finished frames in it, or renders to a
 * framebuffer of its own behind a hidden window. Create tries the requested API and then OpenGL ES
 * 3.0, and once a context is current finds out how frames can be presented. Renderers draw into
 * Target() and finish with Present or PresentParts; backKept_ records which came last, because
 * only a partial copy leaves the back buffer's picture usable for the next frame. The windowed
 * size is remembered across fullscreen so that it can be restored.
 */
#include "engine/platform/sdl/GlWindow.h"

#include <string_view>

#include "engine/render/gl/GlHeaders.h"
#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <epoxy/glx.h>
#endif

namespace engine {
namespace {

// SDL reads these attributes when it creates the window and context, so this must run before both.
// The reset drops what an earlier attempt asked for.
void RequestApi(GlApi api) {
    SDL_GL_ResetAttributes();
    if (api == GlApi::Core33) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

} // namespace

std::unique_ptr<GlWindow> GlWindow::Create(const WindowOptions& options, std::string* error) {
    // Reads SDL's error text at once, before the returning function destroys the window and its
    // SDL calls can replace that text.
    const auto fail = [&](const std::string& what) {
        if (error != nullptr) {
            *error = what + ": " + SDL_GetError();
        }
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail("SDL video initialisation failed");
    }
    // Without a display SDL falls back to drivers that show nothing; a window there would be a
    // game nobody sees, running flat out. A driver asked for by name is what the caller wants.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    if (!options.offscreen && !chosen && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
        if (error != nullptr) {
            *error = "there is no display to show a window on (the video driver is \"" + std::string(driver) +
                     "\"); set DISPLAY or WAYLAND_DISPLAY, or run with --headless";
        }
        return nullptr;
    }
    // From here a failed return destroys the partly built window, whose destructor frees what
    // exists and balances SDL_InitSubSystem.
    std::unique_ptr<GlWindow> window(new GlWindow());
    window->offscreen_ = options.offscreen;
    window->windowedSize_ = {options.width, options.height};

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    // Even offscreen rendering needs a window, since SDL creates the context from one; it just
    // stays hidden.
    flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable && !options.offscreen) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.fullscreen && !options.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Asking for Core33 gives two attempts, Core33 then Es30. Asking for Es30 gives one, as the
    // second would repeat it.
    const GlApi order[2] = {options.api, GlApi::Es30};
    const int attempts = options.api == GlApi::Es30 ? 1 : 2;
    for (int i = 0; i < attempts && window->context_ == nullptr; ++i) {
        RequestApi(order[i]);
        window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        // Window creation can fail over the pixel format alone, so this too moves on to the next
        // API.
        if (window->window_ == nullptr) {
            continue;
        }
        window->context_ = SDL_GL_CreateContext(window->window_);
        if (window->context_ == nullptr) {
            // A window made for one API's pixel format may not take the other's context.
            SDL_DestroyWindow(window->window_);
            window->window_ = nullptr;
            continue;
        }
        window->api_ = order[i];
    }
    if (window->context_ == nullptr) {
        return fail("no OpenGL 3.3 core or OpenGL ES 3.0 context");
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    const bool vsync = options.vsync && !options.offscreen;
    // True only when vsync was wanted and the driver accepted it; a successful request for
    // interval 0 leaves it false.
    window->swapIntervalSet_ = SDL_GL_SetSwapInterval(vsync ? 1 : 0) == 0 && vsync;
    window->version_ = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // A shown window gets this far on the offscreen driver only when a hint named that driver, as
    // the check above turns away the automatic fallback.
    window->pbuffer_ = !options.offscreen && driver == "offscreen";
#ifndef __EMSCRIPTEN__
    if (!options.offscreen && driver == "x11") {
        // A GLX context is current only where SDL chose GLX (it may choose EGL).
        Display* display = glXGetCurrentDisplay();
        const GLXDrawable drawable = glXGetCurrentDrawable();
        // The extension copies rectangles from the back buffer to the front and leaves the back
        // buffer intact, where a swap leaves its contents undefined.
        if (display != nullptr && drawable != 0 &&
            epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer")) {
            window->copySubBuffer_ = true;
            window->display_ = display;
            window->drawable_ = drawable;
        }
    }
#endif
    if (options.offscreen && !window->MakeOffscreenTarget(options.width, options.height)) {
        return fail("offscreen framebuffer incomplete");
    }
    return window;
}

// Runs in reverse order of creation: GL objects need the context to be deleted, and the context
// goes before its window. Each test allows for a Create that stopped part way.
GlWindow::~GlWindow() {
    if (framebuffer_ != 0) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colorBuffer_);
        glDeleteRenderbuffers(1, &depthBuffer_);
    }
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Depth and stencil share one packed renderbuffer. The default framebuffer is bound again at the
// end, so drawing reaches this one only after binding it through Target(). An incomplete
// framebuffer keeps its names for the destructor to delete.
bool GlWindow::MakeOffscreenTarget(int width, int height) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    offscreenSize_ = {width, height};
    return complete;
}

// For a shown window framebuffer_ is still 0, which is OpenGL's name for the window's own
// framebuffer.
RenderTarget GlWindow::Target() const {
    return {framebuffer_, DrawableSize()};
}

// Counts pixels, not window units: on a high-DPI display a 1280x720 window may have a 2560x1440
// drawable.
glm::ivec2 GlWindow::DrawableSize() const {
    if (offscreen_) {
        return offscreenSize_;
    }
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {width, height};
}

// A frame is done when it is shown: waiting for it here keeps the driver from queueing frames
// ahead (some swap paths do not block), so frame times and input latency stay honest.
void GlWindow::Present() {
    if (!offscreen_) SDL_GL_SwapWindow(window_);
    glFinish();
    // The swap has left the back buffer undefined, so the next frame must be drawn in full.
    backKept_ = false;
}

// Tells whether the last frame is still there to draw over. With sub-buffer copies that holds only
// after PresentParts, not after a swap.
bool GlWindow::KeepsPicture() const {
    return offscreen_ || pbuffer_ || (copySubBuffer_ && backKept_);
}

void GlWindow::PresentParts(std::span<const ScreenRect> parts) {
    if (!PresentsParts()) {
        Present();
        return;
    }
#ifndef __EMSCRIPTEN__
    // The rectangles go to GLX unchanged, and it measures x and y from the window's lower left
    // corner.
    if (copySubBuffer_)
        for (const ScreenRect& part : parts)
            glXCopySubBufferMESA(static_cast<Display*>(display_), drawable_, part.x, part.y, part.width,
                                 part.height);
#endif
    glFinish();
    backKept_ = true;
}

void GlWindow::ToggleFullscreen() {
    // Must be read before the switch. On entering it saves the live size, say 1600x900 after a
    // resize; on leaving, WindowedSize returns that saved value, and it is applied below.
    windowedSize_ = WindowedSize();
    const bool leaving = IsFullscreen();
    SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Not every window manager (or none, under a bare X server) gives the window its size back.
    if (leaving) SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
}

bool GlWindow::IsFullscreen() const {
    // The desktop flag contains the plain fullscreen bit, so testing for any common bit covers
    // both modes.
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

glm::ivec2 GlWindow::WindowedSize() const {
    // In fullscreen SDL would report the size of the screen, so the remembered size is returned
    // instead.
    if (offscreen_ || IsFullscreen()) return windowedSize_;
    glm::ivec2 size = windowedSize_;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

int GlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    // SDL gives a rate of 0 when it does not know it; that and a failed query both fall back to
    // 60.
    if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

bool GlWindow::HandleEvent(const SDL_Event& event) {
    // Key repeats are left out, or holding F11 would keep flipping the mode.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
        ToggleFullscreen();
        return true;
    }
    return false;
}

} // namespace engine
