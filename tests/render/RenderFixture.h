#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/platform/sdl/GlWindow.h"
#include "engine/render/Bitmap.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Screenshot.h"

namespace render_test {

// Mesa's driver is unloaded with the last GL window, and what it leaves behind then shows up in
// the leak check without names. One small window kept for the whole run keeps it loaded.
inline void KeepGlDriverLoaded() {
    static engine::GlWindow* keeper = [] {
        engine::WindowOptions options;
        options.width = options.height = 16;
        options.offscreen = true;
        return engine::GlWindow::Create(options, nullptr).release();
    }();
    (void)keeper;
}

// A hidden window with its own framebuffer. Without a display SDL's offscreen driver gives a
// software context; failing to get one is a failure here, never a skip.
struct OffscreenGl {
    std::unique_ptr<engine::GlWindow> window;
    std::unique_ptr<engine::GlRenderer> renderer;

    void Open(int width, int height, engine::GlApi api = engine::GlApi::Core33) {
        if (std::getenv("DISPLAY") == nullptr) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        KeepGlDriverLoaded();
        engine::WindowOptions options;
        options.width = width;
        options.height = height;
        options.offscreen = true;
        options.api = api;
        std::string error;
        window = engine::GlWindow::Create(options, &error);
        ASSERT_NE(window, nullptr) << "no GL context: " << error;
        renderer = std::make_unique<engine::GlRenderer>(window->api());
        ASSERT_TRUE(renderer->ok()) << renderer->error();
    }

    engine::Bitmap Draw(const engine::RenderFrame& frame) {
        renderer->Render(frame, window->Target());
        return engine::ReadPixels(window->Target());
    }
};

// Pixel row (from the top, as ReadPixels returns) and column where a world point lands.
inline glm::ivec2 ToPixel(const engine::ViewCamera& camera, glm::vec3 world, glm::ivec2 size) {
    const glm::vec4 clip = camera.projection * camera.view * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(size.x));
    const int yUp = static_cast<int>((ndc.y * 0.5f + 0.5f) * static_cast<float>(size.y));
    return {x, size.y - 1 - yUp};
}

inline glm::vec3 ColorAt(const engine::Bitmap& image, glm::ivec2 pixel) {
    const uint8_t* p = image.At(pixel.x, pixel.y);
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

inline float Luminance(glm::vec3 c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

} // namespace render_test
