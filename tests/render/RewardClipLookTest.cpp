// The reward clip as a player sees it over the main menu: on a backdrop of its own that hides the
// statistics under it, read back from the offscreen GL driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/Application.h"
#include "app/Gallery.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Walker.h"

namespace {

TEST(RewardClipLook, TheClipHidesTheStatisticsUnderItsBackdrop) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    render_test::KeepGlDriverLoaded();
    TempFolder data;
    app::StoreSampleProgress(data.Path()); // the statistics are filled
    app::Options options;
    options.seed = 1;
    options.headless = true;
    options.scene = "Main";
    options.frames = 200; // the clip plays for five seconds from about 1.5 s
    options.dataDir = data.Path().string();
    options.screenshot = (data.Path() / "clip.png").string();
    // Upright, where the statistics lie under the backdrop alone: in landscape they stand beside
    // the menu, under the clip's stage, whose own picture would hide what shows through.
    options.width = 720;
    options.height = 1280;
    app::Application run(options);
    std::unique_ptr<support::Walker> walker;
    run.onStart = [&](engine::World& world, engine::InputSystem& input) {
        walker = std::make_unique<support::Walker>(
            world, input,
            std::vector<support::Step>{[](support::Walker& w) { return w.world.Time() > 1.0; },
                                       support::PressWhenShown("Main", "OpenFreeHint"),
                                       support::PressWhenShown("Main", "GetFreeHint")});
    };
    ASSERT_EQ(run.Run(), 0);
    EXPECT_TRUE(walker->Finished()) << walker->failed;
    walker.reset();
    ASSERT_NE(run.Window(), nullptr);
    const engine::Bitmap image = engine::ReadPixels(run.Window()->Target());
    engine::World& world = run.GetWorld();
    const auto* screen = world.GetService<engine::Screen>();
    const engine::SceneObject* clip = world.Find("RewardClip");
    ASSERT_TRUE(clip && clip->ActiveInHierarchy()) << "the clip plays";

    // Each statistic's value reads as the backdrop alone: not a pixel of its text shows through.
    for (const char* value : {"AllTime", "AllAttempts", "AvgTime"}) {
        const engine::SceneObject* field = world.Find(value);
        ASSERT_NE(field, nullptr) << value;
        const engine::UiRectangle rect =
            field->Child(0).GetComponent<engine::RectTransform>()->ScreenRect(*screen);
        int lightest = 0, darkest = 255 * 3;
        for (float x = rect.min.x; x < rect.max.x; x += 1.0f)
            for (float y = rect.min.y; y < rect.max.y; y += 1.0f) {
                const int px = std::clamp(static_cast<int>(x), 0, image.width - 1);
                const int py = std::clamp(image.height - 1 - static_cast<int>(y), 0, image.height - 1);
                const std::uint8_t* p = image.At(px, py);
                lightest = std::max(lightest, p[0] + p[1] + p[2]);
                darkest = std::min(darkest, p[0] + p[1] + p[2]);
            }
        EXPECT_LE(lightest - darkest, 6) << value << " shows through the clip";
    }
}

} // namespace
