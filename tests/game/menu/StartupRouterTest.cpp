/*
 * Runs a small three-scene build from a temporary folder and checks where the first scene sends
 * the run, given the stored consent answer. Each case writes the build list and the scene files,
 * registers the library and the settings as world services, seeds the store and loads the first
 * scene. The answer has to be in the store before the first step, because the routing happens
 * while the world steps.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/SceneLibrary.h"
#include "engine/services/BuildSettings.h"
#include "game/world/StoreKeys.h"
#include "tests/support/GameContext.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr const char* kBuildList = R"({"first": "Startup",
  "numbered": [{"name": "Menu", "file": "scenes/Menu.json"}],
  "named": [{"name": "Startup", "file": "scenes/Startup.json"}, {"name": "GDPR", "file": "scenes/GDPR.json"}]})";

TEST(StartupRouter, SendsTheRunToTheConsentSceneUntilItIsAnswered) {
    const struct {
        std::optional<int> answered; // nullopt: never written
        const char* next;
    } cases[] = {{std::nullopt, "GDPR"}, {0, "GDPR"}, {1, "Menu"}, {7, "Menu"}};
    // 7 leads to Menu just as 1 does, so the answer is not compared with exactly 1. A stored 0
    // counts like no answer.
    for (const auto& c : cases) {
        TempFolder content;
        WriteBytes(content / "build.json", kBuildList);
        std::filesystem::create_directories(content / "scenes");
        WriteBytes(content / "scenes/Startup.json",
                   R"({"objects": [{"name": "Router", "components": [{"type": "StartupRouter"}]}]})");
        for (const char* scene : {"Menu", "GDPR"})
            WriteBytes(content / "scenes" / (std::string(scene) + ".json"),
                       R"({"objects": [{"name": "Here"}]})");
        support::SceneHarness harness;
        engine::SceneLibrary library(harness.world, support::GameContext::Shared(), content.Path());
        // The main scene is reached by the name the build settings give it.
        engine::BuildSettings settings{std::string(48, 'a'), "https://example.org/", "Menu"};
        harness.world.SetService<engine::SceneLibrary>(&library);
        harness.world.SetService<engine::BuildSettings>(&settings);
        // The nullopt case leaves the key out of the store, which tests something other than a
        // stored 0.
        if (c.answered) harness.world.Store().SetInt(game::key::ConsentAnswered, *c.answered);
        ASSERT_TRUE(library.LoadBuildList().empty());
        ASSERT_TRUE(library.LoadFirst().empty());
        // The change takes two steps: after the first the run is in Startup, after the second in
        // the scene the router chose.
        harness.Step();
        EXPECT_EQ(harness.world.SceneName(), "Startup");
        harness.Step();
        EXPECT_EQ(harness.world.SceneName(), c.next) << c.answered.value_or(-1);
    }
}

} // namespace
