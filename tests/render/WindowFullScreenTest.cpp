#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/platform/sdl/GlWindow.h"
#include "tests/render/RenderFixture.h"

namespace {

// Lets the X server and SDL settle a change of the window's state.
glm::ivec2 SettledSize(engine::GlWindow& window) {
    for (int i = 0; i < 50; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            window.HandleEvent(event);
        SDL_Delay(10);
    }
    return window.DrawableSize();
}

// The options' full-screen control toggles the real window: under an X server it covers the
// whole screen, and a second toggle gives it back its own size.
TEST(WindowUnderX, FullScreenTogglesTheWindowAndBack) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (run under xvfb-run)";
    render_test::KeepGlDriverLoaded();
    engine::WindowOptions options;
    options.title = "full screen";
    options.width = 640;
    options.height = 360;
    std::string error;
    std::unique_ptr<engine::GlWindow> window = engine::GlWindow::Create(options, &error);
    ASSERT_TRUE(window) << error;
    ASSERT_EQ(SettledSize(*window), glm::ivec2(640, 360));
    SDL_DisplayMode screen;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &screen), 0) << SDL_GetError();

    window->Toggle();
    EXPECT_TRUE(window->IsFullscreen());
    EXPECT_EQ(SettledSize(*window), glm::ivec2(screen.w, screen.h));
    EXPECT_EQ(window->WindowedSize(), glm::ivec2(640, 360));

    window->Toggle();
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_EQ(SettledSize(*window), glm::ivec2(640, 360));
}

} // namespace
