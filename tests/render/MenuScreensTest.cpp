// Pictures of every screen around the levels, in English and Russian, landscape and portrait,
// written on demand into the folder PRISM_MENU_SCREENSHOTS names (skipped without it): the
// start-up, consent, main menu, level selection, options, free hint and exit screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Gallery.h"
#include "engine/core/World.h"
#include "tests/support/LanguageOverride.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Walker.h"

namespace {

namespace fs = std::filesystem;

TEST(MenuScreens, WrittenOnDemand) {
    const char* folder = std::getenv("PRISM_MENU_SCREENSHOTS");
    if (!folder) GTEST_SKIP() << "set PRISM_MENU_SCREENSHOTS to a folder to write the pictures";
    // The gallery's screens and the main menu itself.
    std::vector<app::MenuScreen> screens(app::MenuScreens().begin(), app::MenuScreens().end());
    screens.push_back({"Main", "Main", nullptr, 30});
    for (const char* language : {"en", "ru"}) {
        support::LanguageOverride locale(language);
        for (const auto& [width, height] : {std::pair{1280, 720}, {720, 1280}}) {
            for (const app::MenuScreen& screen : screens) {
                TempFolder data;
                if (*screen.scene) app::StoreSampleProgress(data.Path());
                app::Options options;
                options.seed = 1; // the same mist, light colour and entrance in every run
                options.headless = true;
                options.scene = screen.scene;
                options.frames = screen.frames;
                options.width = width;
                options.height = height;
                options.dataDir = data.Path().string();
                options.screenshot =
                    (fs::path(folder) / (std::string(screen.name) + "-" + language + "-" +
                                         std::to_string(width) + "x" + std::to_string(height) + ".png"))
                        .string();
                std::unique_ptr<support::Walker> walker;
                app::Application run(options);
                if (screen.operation)
                    run.onStart = [&](engine::World& world, engine::InputSystem& input) {
                        // A moment first, for the rewarded video to load.
                        walker = std::make_unique<support::Walker>(
                            world, input,
                            std::vector<support::Step>{[](support::Walker& w) {
                                                           return w.world.Time() >
                                                                  app::kMenuPressAfterSeconds;
                                                       },
                                                       support::PressWhenShown("Main", screen.operation)});
                    };
                EXPECT_EQ(run.Run(), 0) << options.screenshot;
                if (walker) {
                    EXPECT_TRUE(walker->Finished()) << options.screenshot;
                }
                walker.reset();
            }
        }
    }
}

} // namespace
