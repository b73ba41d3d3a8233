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

struct Screen {
    const char* name;
    const char* scene; // empty: the start-up route on a fresh store
    const char* press; // nullptr: nothing
    long frames;
};

TEST(MenuScreens, WrittenOnDemand) {
    const char* folder = std::getenv("PRISM_MENU_SCREENSHOTS");
    if (!folder) GTEST_SKIP() << "set PRISM_MENU_SCREENSHOTS to a folder to write the pictures";
    const Screen screens[] = {
        {"startup", "Startup", nullptr, 1},      {"consent", "", nullptr, 30},
        {"main", "Main", nullptr, 30},           {"levels", "Main", "SelectLevel", 150},
        {"options", "Main", "OpenOptions", 150}, {"freehint", "Main", "OpenFreeHint", 150},
        {"exit", "Main", "Exit", 150},
    };
    for (const char* language : {"en", "ru"}) {
        support::LanguageOverride locale(language);
        for (const auto& [width, height] : {std::pair{1280, 720}, {720, 1280}}) {
            for (const Screen& screen : screens) {
                TempFolder data;
                if (*screen.scene) app::StoreSampleProgress(data.Path());
                app::Options options;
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
                if (screen.press)
                    run.onStart = [&](engine::World& world, engine::InputSystem& input) {
                        // A moment first, for the rewarded video to load.
                        walker = std::make_unique<support::Walker>(
                            world, input,
                            std::vector<support::Step>{
                                [](support::Walker& w) { return w.world.Time() > 1.0; },
                                support::PressWhenShown("Main", screen.press)});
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
