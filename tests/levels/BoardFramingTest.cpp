// Every shipped level, at each of the four viewpoints of the view turns and on landscape and
// portrait screens, framed by the camera's field of view and lens shift: the board's box fills
// the screen as far as the figures say and misses every control; in portrait, where the width
// holds the board, it sits in the middle between the controls above and below it.
#include <gtest/gtest.h>

#include <fstream>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "engine/core/EulerAngles.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/control/ViewTurns.h"
#include "game/presentation/BoardFraming.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(PRISM_SOURCE_DIR) / "content";

struct Screen {
    int width, height;
    float heightShare, widthShare; // the least share of the screen the board's box spans
    bool centred;                  // between the controls along the top and those along the bottom
};

TEST(BoardFraming, EveryLevelFillsTheScreenClearOfTheControlsAtEveryViewpoint) {
    const Screen screens[] = {
        {1280, 720, 0.6f, 0.0f, false}, {1920, 1080, 0.6f, 0.0f, false}, {720, 1280, 0.0f, 0.85f, true}};
    std::ifstream in(kContent / "build.json");
    const nlohmann::json list = nlohmann::json::parse(in);
    int index = 0, levels = 0;
    for (const auto& entry : list["numbered"]) {
        const int scene = index++;
        if (!std::string(entry["file"]).ends_with(".level")) continue;
        ++levels;
        TempFolder data;
        app::Options options;
        options.seed = 1; // the same mist, light colour and entrance in every run
        options.headless = true;
        options.scene = std::to_string(scene);
        options.frames = 2;
        options.dataDir = data.Path().string();
        app::Application run(options);
        ASSERT_EQ(run.Run(), 0);
        engine::World& world = run.GetWorld();
        engine::Camera* camera = engine::Camera::Main(world);
        auto* screen = world.GetService<engine::Screen>();
        ASSERT_TRUE(camera && screen);
        auto* framing = camera->Owner().GetComponent<game::BoardFraming>();
        ASSERT_NE(framing, nullptr);
        for (const Screen& size : screens)
            for (int quarter = 0; quarter < 4; ++quarter) {
                const auto& viewpoint = game::ViewTurns::kViewpoints[quarter];
                camera->Owner().SetPosition(viewpoint.position);
                camera->Owner().SetRotation(engine::QuatFromEuler(viewpoint.rotation));
                *screen = engine::Screen{size.width, size.height};
                const engine::LensFit fit = framing->Fitted();
                const engine::ClearRect box =
                    engine::ProjectedBounds(framing->ViewCorners(), float(size.width) / size.height, fit);
                const std::string where = std::string(entry["file"]) + " at " + std::to_string(size.width) +
                                          "x" + std::to_string(size.height) + ", viewpoint " +
                                          std::to_string(quarter);
                EXPECT_GE((box.max.y - box.min.y) / 2, size.heightShare) << where;
                EXPECT_GE((box.max.x - box.min.x) / 2, size.widthShare) << where;
                EXPECT_GE(box.min.x, -1.0f) << where;
                EXPECT_LE(box.max.x, 1.0f) << where;
                EXPECT_GE(box.min.y, -1.0f) << where;
                EXPECT_LE(box.max.y, 1.0f) << where;
                ASSERT_GE(framing->controls.size(), 6u);
                float above = 1.0f, below = -1.0f; // the nearest edges of the controls above and below
                for (const auto& control : framing->controls) {
                    ASSERT_TRUE(control);
                    const std::string name = control->GetName();
                    engine::UiRectangle on =
                        control->GetComponent<engine::RectTransform>()->ScreenRect(*screen);
                    const glm::vec2 pixels(size.width, size.height);
                    const glm::vec2 min = on.min / pixels * 2.0f - 1.0f, max = on.max / pixels * 2.0f - 1.0f;
                    const bool apart =
                        box.max.x <= min.x || box.min.x >= max.x || box.max.y <= min.y || box.min.y >= max.y;
                    EXPECT_TRUE(apart) << where << ": the board reaches " << name;
                    if (min.y > 0.3f) above = std::min(above, min.y);
                    if (max.y < -0.3f) below = std::max(below, max.y);
                }
                if (size.centred) {
                    ASSERT_TRUE(above < 1.0f && below > -1.0f) << where << ": controls above and below";
                    // Within 1% of the screen's height.
                    EXPECT_NEAR((box.min.y + box.max.y) / 2, (above + below) / 2, 0.02f) << where;
                }
            }
    }
    EXPECT_GT(levels, 0);
}

} // namespace
