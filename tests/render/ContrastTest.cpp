// Captions that the game colours itself read clearly on the buttons they sit on in the shipped
// scenes: a contrast of at least 4.5:1, as the web's accessibility guidelines ask of text.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/Image.h"
#include "game/menu/NotLoadedVideo.h"
#include "tests/support/GameContext.h"

namespace {

float Luminance(glm::vec4 colour) {
    auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
}

float Contrast(glm::vec4 a, glm::vec4 b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST(Contrast, TheWatchCaptionsReadClearlyOnTheirButtons) {
    const struct {
        const char* scene; // a build-list name, or empty for level 1
        const char* button;
        glm::vec4 caption;
    } cases[] = {
        {"", "HelpYes", game::kWatchReady},
        {"Main", "FreeHintWatch", game::kWatchReady},
    };
    for (const auto& c : cases) {
        engine::World world;
        engine::Screen screen{1280, 720};
        world.SetService<engine::Screen>(&screen);
        engine::SceneLibrary library(world, support::GameContext::Shared(), support::kShippedContent);
        ASSERT_TRUE(library.LoadBuildList().empty());
        ASSERT_TRUE((*c.scene ? library.LoadByName(c.scene) : library.LoadByIndex(1)).empty());
        for (int frame = 0; frame < 3 && world.SceneRequested(); ++frame)
            world.Step(1.0f / 60.0f);
        engine::SceneObject* button = nullptr;
        world.ForEachObject([&](engine::SceneObject& object) {
            if (object.GetName() == c.button) button = &object;
        });
        ASSERT_NE(button, nullptr) << c.button;
        EXPECT_GE(Contrast(c.caption, button->GetComponent<engine::Image>()->color), 4.5f) << c.button;
    }
}

} // namespace
