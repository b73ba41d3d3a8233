#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/gl/GlSurface.h"
#include "engine/services/FullScreen.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title;
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false; // full screen on the desktop's own mode; width x height when left
    // Hidden window; drawing goes to a framebuffer of exactly width x height, for tests and tools.
    bool offscreen = false;
    // The API asked for first; a failed OpenGL 3.3 core request falls back to OpenGL ES 3.0.
    GlApi api = GlApi::Core33;
};

// An SDL window with a current GL context. With SDL_VIDEODRIVER=offscreen (SDL's choice when
// no display is set) this is a real software context without any X server.
class GlWindow : public GlSurface, public FullScreen {
public:
    // nullptr with `error` filled when no context could be made.
    static std::unique_ptr<GlWindow> Create(const WindowOptions& options, std::string* error);
    ~GlWindow() override;
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    RenderTarget Target() const override;
    glm::ivec2 DrawableSize() const override;
    void Present() override;
    bool KeepsPicture() const override;
    void PresentParts(std::span<const ScreenRect> parts) override;
    bool PresentsParts() const override { return offscreen_ || pbuffer_ || copySubBuffer_; }

    void ToggleFullscreen();
    void Toggle() override { ToggleFullscreen(); }
    bool IsFullscreen() const;
    // The size in window points the window has, or will have again when it leaves full screen.
    glm::ivec2 WindowedSize() const;
    // The refresh rate of the window's display in hertz; 60 when the display does not say.
    int RefreshRate() const;
    // Whether the driver took the swap interval asked for (it may still not wait for it).
    bool SwapIntervalSet() const { return swapIntervalSet_; }
    // Takes the window's own keys (F11 toggles full screen); true when the event was used.
    bool HandleEvent(const SDL_Event& event);

    GlApi api() const { return api_; }
    const std::string& version() const { return version_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    GlWindow() = default;
    bool MakeOffscreenTarget(int width, int height);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlApi api_ = GlApi::Core33;
    bool offscreen_ = false;
    uint32_t framebuffer_ = 0;
    uint32_t colorBuffer_ = 0;
    uint32_t depthBuffer_ = 0;
    glm::ivec2 offscreenSize_{0};
    glm::ivec2 windowedSize_{0};
    bool swapIntervalSet_ = false;
    // SDL's offscreen driver draws into a pixel buffer, which a swap leaves as it is.
    bool pbuffer_ = false;
    // Under X with Mesa: parts of the back buffer can be copied to the screen, which leaves the
    // back buffer holding the frame (a swap leaves it undefined).
    bool copySubBuffer_ = false;
    bool backKept_ = false;
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
    std::string version_;
};

} // namespace engine
