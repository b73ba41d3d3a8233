// Pictures of every panel a player meets, in all seven languages, landscape and portrait, written
// on demand into the folder PRISM_MENU_SCREENSHOTS names (skipped without it), with one sheet per
// panel (a row per language) for reading each text against its box. PRISM_MENU_PANELS, a list of
// panel names separated by commas, keeps to those.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Gallery.h"
#include "app/Identity.h"
#include "engine/core/World.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "engine/ui/Button.h"
#include "game/world/StoreKeys.h"
#include "tests/support/LanguageOverride.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Walker.h"

namespace {

namespace fs = std::filesystem;
using support::Step;
using support::Walker;

// The bound operation of the button on `object`, shown or not: the end of a level without playing
// it.
Step Invoke(std::string object) {
    return support::Then([object](Walker& walker) {
        walker.world.ForEachObject([&](engine::SceneObject& found) {
            if (found.GetName() == object)
                if (auto* button = found.GetComponent<engine::Button>()) button->onClick.Invoke();
        });
    });
}

constexpr double kSettleSeconds = 2.0;

// Presses the shown button bound to `operation` once the scene stands.
Step Press(std::string operation) {
    return [operation](Walker& walker) { return !walker.world.SceneRequested() && walker.Press(operation); };
}

// Shows the object called `object`: the loading cover, which a run this fast replaces by the next
// scene within a frame.
Step Show(std::string object) {
    return support::Then([object](Walker& walker) {
        walker.world.ForEachObject([&](engine::SceneObject& found) {
            if (found.GetName() == object) found.SetActive(true);
        });
    });
}

struct Panel {
    std::string name;
    std::string scene; // empty: the start-up route on a fresh store, else with some progress
    std::vector<Step> steps;
    bool outOfHints = false;
};

std::vector<Panel> Panels() {
    const std::string last = std::to_string(support::ShippedLevels().back().buildIndex);
    return {
        {"Startup", "Startup", {}},
        {"Consent", "", {[](Walker& w) { return w.InScene("GDPR"); }}},
        {"ConsentAccepted", "", {Press("Accept")}},
        {"ConsentRefused", "", {Press("Refuse")}},
        {"MainMenu", "Main", {}},
        {"Levels", "Main", {Press("SelectLevel")}},
        {"PlayLevel", "Main", {Press("SelectLevel"), Press("LoadLevel")}},
        {"Options", "Main", {Press("OpenOptions")}},
        // The first language after "Automatic", Russian, chosen over each system language.
        {"OptionsLanguageChosen", "Main", {Press("OpenOptions"), Press("OptionLanguage")}},
        {"HowToPlay", "Main", {Press("OpenOptions"), Press("OpenHowToPlay")}},
        {"FreeHint", "Main", {Press("OpenFreeHint")}},
        {"ExitGame", "Main", {Press("Exit")}},
        {"Level", "1", {}},
        {"SideMenu", "1", {Press("OpenMenu")}},
        {"Restart", "1", {Press("OpenMenu"), Press("SetRestart")}},
        {"ExitLevel", "1", {Press("OpenMenu"), Press("SetMainMenu")}},
        {"OutOfHints", "1", {Press("SetQuest")}, true},
        {"LevelEnd", "1", {Invoke("Next")}},
        {"GameEnd", last, {Invoke("Next"), Press("NextLevel")}},
        {"Loading", "1", {Show("Loading")}},
    };
}

void SpendHints(const fs::path& data) {
    engine::KeyValueStore store(
        std::make_unique<engine::SqliteStore>(engine::StoreFile(data), app::kStoreMark));
    store.SetInt(game::key::HintBalance, 0);
    store.Save();
}

TEST(MenuScreens, WrittenOnDemand) {
    const char* folder = std::getenv("PRISM_MENU_SCREENSHOTS");
    if (!folder) GTEST_SKIP() << "set PRISM_MENU_SCREENSHOTS to a folder to write the pictures";
    const fs::path out = folder;
    fs::create_directories(out);
    const char* languages[] = {"en", "ru", "es", "it", "pt", "de", "fr"};
    const std::string only = std::getenv("PRISM_MENU_PANELS") ? std::getenv("PRISM_MENU_PANELS") : "";
    for (const Panel& panel : Panels()) {
        if (!only.empty() && ("," + only + ",").find("," + panel.name + ",") == std::string::npos) continue;
        std::vector<std::vector<fs::path>> sheet;
        for (const char* language : languages) {
            support::LanguageOverride locale(language);
            std::vector<fs::path>& row = sheet.emplace_back();
            for (const auto& [width, height] : {std::pair{1280, 720}, {720, 1280}}) {
                TempFolder data;
                if (!panel.scene.empty()) app::StoreSampleProgress(data.Path());
                if (panel.outOfHints) SpendHints(data.Path());
                app::Options options;
                options.seed = 1; // the same mist, light colour and entrance in every run
                options.headless = true;
                options.scene = panel.scene;
                options.frames = panel.scene == "Startup" ? 1 : 3000;
                options.width = width;
                options.height = height;
                options.dataDir = data.Path().string();
                options.screenshot = (out / (panel.name + "-" + language + "-" + std::to_string(width) + "x" +
                                             std::to_string(height) + ".png"))
                                         .string();
                // A moment first, for the rewarded video to load and the board to take the
                // player's hand; the picture once the last panel has popped in.
                std::vector<Step> steps{[](Walker& w) { return w.world.Time() > kSettleSeconds; }};
                steps.insert(steps.end(), panel.steps.begin(), panel.steps.end());
                steps.push_back([](Walker& w) {
                    w.world.RequestQuit();
                    return true;
                });
                std::unique_ptr<Walker> walker;
                app::Application run(options);
                if (panel.scene != "Startup")
                    run.onStart = [&](engine::World& world, engine::InputSystem& input) {
                        walker = std::make_unique<Walker>(world, input, steps);
                    };
                EXPECT_EQ(run.Run(), 0) << options.screenshot;
                if (walker) {
                    EXPECT_TRUE(walker->Finished()) << options.screenshot << ": " << walker->failed;
                }
                walker.reset();
                row.push_back(options.screenshot);
            }
        }
        EXPECT_TRUE(app::WriteContactSheet(sheet, out / ("sheet-" + panel.name + ".png"), 360)) << panel.name;
    }
}

} // namespace
