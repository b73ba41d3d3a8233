// The shipped scenes play their effects on pooled sound objects: once the level's entrance is
// over, a whole solution played through the pointer creates no scene object, nor do the main
// menu's clicks.
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/core/World.h"
#include "game/level/Autoplay.h"
#include "game/menu/MainMenu.h"
#include "game/world/StoreKeys.h"
#include "tests/support/GameContext.h"
#include "tests/support/ShippedRun.h"

namespace {

std::unordered_set<engine::ObjectId> Objects(const engine::World& world) {
    std::unordered_set<engine::ObjectId> ids;
    world.ForEachObject([&](const engine::SceneObject& object) { ids.insert(object.Id()); });
    return ids;
}

using support::ShippedRun;

TEST(PooledSounds, NoSceneObjectIsCreatedAfterTheEntrance) {
    // The recolouring level: pick-ups, drops, button taps, swaps, lit targets and the ending.
    constexpr int kLevel = 7;
    ShippedRun run;
    engine::World& world = run.world;
    std::optional<game::LevelDescription> level = run.LoadLevel(kLevel);
    ASSERT_TRUE(level);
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
