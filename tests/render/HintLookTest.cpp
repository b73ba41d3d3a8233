// Hint markers as a player sees them once every hint of a level is paid for: a tap made twice in
// a row (level 60) shows its count over the button's ring, and a drag's ghost carries
// the mark of the piece's colour where it will stand (level 12).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "game/control/LevelHints.h"
#include "game/presentation/HintMarker.h"
#include "game/world/StoreKeys.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(HintLook, ACountAndAGhostsMarkShowOverTheBoard) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    render_test::KeepGlDriverLoaded();
    for (const char* file : {"levels/12-far-corner.level", "levels/60-finale.level"}) {
        int scene = -1;
        for (const support::ShippedLevel& level : support::ShippedLevels())
            if (level.file == file) scene = level.buildIndex;
        ASSERT_GE(scene, 0) << file;
        TempFolder data;
        app::Options options;
        options.scene = std::to_string(scene);
        options.frames = 200;
        options.dataDir = data.Path().string();
        options.screenshot = (data.Path() / "hints.png").string();
        app::Application run(options);
        ASSERT_TRUE(run.Start());
        engine::World& world = run.GetWorld();
        bool revealed = false;
        while (run.Frame()) {
            auto* camera = world.FindWithTag("MainCamera");
            auto* hints = camera ? camera->GetComponent<game::LevelHints>() : nullptr;
            if (revealed || !hints || hints->hiddenMarkers.empty()) continue;
            world.Store().SetInt(game::key::HintBalance, 100);
            while (!hints->hiddenMarkers.empty())
                hints->Offer();
            revealed = true;
        }
        ASSERT_TRUE(revealed && run.Window());
        const engine::Bitmap image = engine::ReadPixels(run.Window()->Target());
        const engine::Camera* camera = engine::Camera::Main(world);
        const auto* screen = world.GetService<engine::Screen>();
        const auto pixel = [&](glm::vec3 at) {
            const glm::vec3 p = camera->WorldToScreenPoint(at, *screen);
            return glm::ivec2(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
        };
        int counts = 0, ghosts = 0;
        const bool crowded = std::string(file).starts_with("levels/60");
        world.ForEachObject([&](engine::SceneObject& object) {
            if (!object.ActiveInHierarchy()) return;
            if (object.GetName() == game::HintMarker::kCountName) {
                // White strokes round the count's middle.
                ++counts;
                const glm::ivec2 middle = pixel(object.Position());
                int white = 0;
                for (int dy = -20; dy <= 20; ++dy)
                    for (int dx = -30; dx <= 30; ++dx) {
                        const glm::vec3 c = render_test::ColorAt(image, middle + glm::ivec2(dx, dy));
                        white += glm::min(c.r, glm::min(c.g, c.b)) > 0.9f;
                    }
                EXPECT_GT(white, 60) << file << ": the count does not show";
            }
            // Where every hint of a long level is shown at once, paths cross other ghosts: the
            // marks are read on a level of few steps.
            if (object.GetName() == "GhostMark" && !crowded) {
                // Nearer the mark's colour than the ghost's glow.
                ++ghosts;
                const auto* renderer = object.GetComponent<engine::MeshRenderer>();
                const glm::vec3 own(renderer->DrawnMaterial()->GetColor("_Color"));
                const glm::vec3 seen = render_test::ColorAt(image, pixel(object.Position()));
                EXPECT_LT(glm::distance(seen, own), glm::distance(seen, glm::vec3(0.45f, 0.95f, 1.0f)))
                    << file << ": the ghost's mark does not show";
            }
        });
        EXPECT_TRUE(crowded || ghosts > 0) << file;
        EXPECT_EQ(counts, std::string(file).starts_with("levels/60") ? 1 : 0) << file << ": tap a5, twice";
    }
}

} // namespace
