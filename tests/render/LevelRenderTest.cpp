#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/Application.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "tests/render/RenderFixture.h"

namespace {

namespace fs = std::filesystem;

struct Pixel {
    int r, g, b;
};

Pixel At(const engine::Bitmap& image, glm::vec2 screen) {
    // Screen points count from the bottom; the read-back image's rows from the top.
    int x = std::clamp(static_cast<int>(screen.x), 0, image.width - 1);
    int y = std::clamp(image.height - 1 - static_cast<int>(screen.y), 0, image.height - 1);
    const std::uint8_t* p = &image.pixels[static_cast<std::size_t>((y * image.width + x) * 4)];
    return {p[0], p[1], p[2]};
}

// The first level after its entrance: the board, the red beam along its path and the title.
TEST(WholeGameLevelRender, ShowsTheBoardTheLitBeamAndTheTitle) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    render_test::KeepGlDriverLoaded();
    fs::path data = fs::temp_directory_path() / ("prism-render-" + std::to_string(::getpid()));
    fs::path shot = data / "level.png";
    fs::create_directories(data);
    app::Options options;
    options.seed = 1; // the same mist, light colour and entrance in every run
    options.scene = "1";
    options.frames = 150;
    options.dataDir = data.string();
    options.screenshot = shot.string();
    app::Application run(options);
    ASSERT_EQ(run.Run(), 0);
    ASSERT_TRUE(fs::exists(shot));
    ASSERT_NE(run.Window(), nullptr);
    engine::Bitmap image = engine::ReadPixels(run.Window()->Target());
    engine::World& world = run.GetWorld();
    const auto* screen = world.GetService<engine::Screen>();
    const engine::Camera* camera = engine::Camera::Main(world);
    ASSERT_TRUE(screen && camera);

    // The emitter's beam runs east along the first row to the block that turns it north.
    engine::SceneObject* emitter = world.Find("Start_r");
    ASSERT_NE(emitter, nullptr);
    glm::vec3 from = emitter->Position();
    int red = 0, samples = 0;
    for (float along = 0.8f; along < 1.9f; along += 0.1f, ++samples) {
        Pixel pixel =
            At(image, glm::vec2(camera->WorldToScreenPoint(from + glm::vec3(0, 0, along), *screen)));
        if (pixel.r > 150 && pixel.r > pixel.g + 60 && pixel.r > pixel.b + 60) ++red;
    }
    // A red beam flows in long dashes: a quarter of it is dark.
    EXPECT_GE(red, samples / 2) << "the lit beam is red along its path";

    // Floor cells are lighter than the empty background around the board.
    Pixel floor =
        At(image, glm::vec2(camera->WorldToScreenPoint(from + glm::vec3(-1.0f, 0.0f, 1.0f), *screen)));
    // The background is read where no mist drifts: the darkest of a column along the left edge.
    Pixel outside = At(image, {5.0f, 0.0f});
    for (float y = 0.0f; y < static_cast<float>(screen->height); y += 8.0f)
        if (Pixel p = At(image, {5.0f, y}); p.r + p.g + p.b < outside.r + outside.g + outside.b) outside = p;
    EXPECT_GT(floor.r + floor.g + floor.b, outside.r + outside.g + outside.b + 60);

    // The title's rectangle holds light text pixels on its dark pill.
    engine::SceneObject* title = world.Find("levelName");
    ASSERT_NE(title, nullptr);
    engine::UiRectangle rect = title->GetComponent<engine::RectTransform>()->ScreenRect(*screen);
    int ink = 0;
    for (float x = rect.min.x; x < rect.max.x; x += 2.0f)
        for (float y = rect.min.y; y < rect.max.y; y += 2.0f) {
            Pixel pixel = At(image, {x, y});
            if (pixel.r > 200 && pixel.g > 200 && pixel.b > 200) ++ink;
        }
    EXPECT_GT(ink, 40) << "the title text is drawn";
    fs::remove_all(data);
}

} // namespace
