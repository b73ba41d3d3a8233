// The shipped scenes play their effects on pooled sound objects: once the level's entrance is
// over, a whole solution played through the pointer creates no scene object, nor do the main
// menu's clicks.
#include <gtest/gtest.h>

#include <unordered_set>

#include "app/BuildListScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/ContentRoot.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/UiSystem.h"
#include "game/level/Autoplay.h"
#include "game/menu/MainMenu.h"
#include "game/world/StoreKeys.h"
#include "tests/support/GameContext.h"

namespace {

std::unordered_set<engine::ObjectId> Objects(const engine::World& world) {
    std::unordered_set<engine::ObjectId> ids;
    world.ForEachObject([&](const engine::SceneObject& object) { ids.insert(object.Id()); });
    return ids;
}

// The shipped game without a window.
struct ShippedRun {
    ShippedRun() {
        world.SetService<engine::Screen>(&screen);
        world.SetService<game::NumberedScenes>(&scenes);
        EXPECT_TRUE(library.LoadBuildList().empty());
    }
    engine::Screen screen;
    engine::World world;
    engine::InputSystem input{world};
    engine::UiSystem ui{world, input, screen};
    engine::PhysicsSystem physics{world};
    engine::SilentAudioDevice audioDevice;
    engine::AudioSystem audio{world, audioDevice};
    engine::SceneLibrary library{world, support::GameContext::Shared(), support::kShippedContent};
    app::BuildListScenes scenes{library};
};

TEST(PooledSounds, NoSceneObjectIsCreatedAfterTheEntrance) {
    // The recolouring level: pick-ups, drops, button taps, swaps, lit targets and the ending.
    constexpr int kLevel = 7;
    ShippedRun run;
    engine::World& world = run.world;
    engine::SceneLibrary& library = run.library;
    const engine::BuildEntry* entry = library.List()->At(kLevel);
    ASSERT_NE(entry, nullptr);
    std::string text, error;
    ASSERT_TRUE(engine::ContentRoot::ReadText(support::kShippedContent / entry->file, text, error)) << error;
    std::vector<std::string> errors;
    std::optional<game::LevelDescription> level = game::ParseLevel(text, entry->file, errors);
    ASSERT_TRUE(level);
    ASSERT_TRUE(library.LoadByIndex(kLevel).empty());
    game::Autoplay autoplay(world, run.input, *level, kLevel);

    int frames = 0;
    for (; frames < 600 && world.Store().GetString(game::key::Ready) != game::stored::Yes; ++frames)
        world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    const std::unordered_set<engine::ObjectId> entered = Objects(world);
    std::vector<std::string> made;
    // Until the next level is asked for, which is the end of the solution and of the level.
    for (; frames < 60 * 120 && !world.SceneRequested() && made.empty(); ++frames) {
        world.Step(1.0f / 60.0f);
        world.ForEachObject([&](const engine::SceneObject& object) {
            if (!entered.contains(object.Id())) made.push_back(object.GetName());
        });
    }
    EXPECT_EQ(made, std::vector<std::string>()) << "at frame " << frames;
    EXPECT_TRUE(world.SceneRequested());
}

TEST(PooledSounds, TheMainMenusClicksCreateNoSceneObject) {
    // Options opened and closed: a click sound each time.
    ShippedRun run;
    ASSERT_TRUE(run.library.LoadByIndex(0).empty());
    for (int frame = 0; frame < 10; ++frame)
        run.world.Step(1.0f / 60.0f);
    engine::SceneObject* menu = run.world.Find("MainMenu");
    ASSERT_TRUE(menu && menu->GetComponent<game::MainMenu>());
    const std::unordered_set<engine::ObjectId> opened = Objects(run.world);
    for (int click = 0; click < 10; ++click) {
        game::MainMenu& controls = *menu->GetComponent<game::MainMenu>();
        click % 2 ? controls.CloseOptions() : controls.OpenOptions();
        run.world.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(Objects(run.world), opened);
}

} // namespace
