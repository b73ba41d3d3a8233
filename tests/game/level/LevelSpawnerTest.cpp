#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "game/level/LevelSpawner.h"
#include "game/world/ObjectPool.h"
#include "game/world/Tags.h"
#include "tests/support/BeamFixtures.h"

namespace {

using beamtest::Cell;
using beamtest::Near;

const glm::quat kQuarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));

constexpr int kAtRest = 100; // frames after which every entrance is over

game::ObjectPool& Pool(engine::World& world, std::initializer_list<const engine::SceneObject*> templates,
                       int cacheSize) {
    auto& pool = world.CreateObject("Pool").AddComponent<game::ObjectPool>();
    for (const engine::SceneObject* piece : templates) {
        game::ObjectCache cache;
        cache.templateObject = *piece;
        cache.cacheSize = cacheSize;
        pool.caches.push_back(cache);
    }
    return pool;
}

bool SameTurn(glm::quat a, glm::quat b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

// A relay block and a portal turned by the level author, and a button: each is replaced by a
// pooled piece that stands where the placeholder stood, with its words measured as it stands.
TEST(LevelSpawner, ReplacesEachPlaceholderByAPooledPieceInItsPlace) {
    beamtest::Board board;
    game::LevelSpawner* spawner = nullptr;
    game::ObjectPool* pool = nullptr;
    engine::Handle<engine::SceneObject> placeholders[3];
    board.harness.Build([&](engine::World& w) {
        engine::SceneObject& blockTemplate = beamtest::RelayTemplate(w, "3", "red");
        engine::SceneObject& portalTemplate = beamtest::PortalTemplate(w, "blue", "up", {"up"});
        engine::SceneObject& buttonTemplate = w.CreateTemplate("ChangeButton_red");
        buttonTemplate.SetTag(game::tag::ChangeButtonRed);
        pool = &Pool(w, {&blockTemplate, &portalTemplate, &buttonTemplate}, 2);

        engine::SceneObject& block = beamtest::PlaceRelayBlock(w, "3", "red", Cell(1, 0)).Owner();
        block.SetRotation(kQuarter);
        game::Portal& portal = beamtest::PlacePortalPair(w, "blue", Cell(-1, 0), "left", Cell(-1, 3), {"up"});
        portal.secondPortal->SetRotation(kQuarter);
        engine::SceneObject& button = w.CreateObject("ChangeButton_red");
        button.SetPosition(Cell(0, 2));
        placeholders[0] = block;
        placeholders[1] = portal.Owner();
        placeholders[2] = button;

        spawner = &w.CreateObject("Spawner").AddComponent<game::LevelSpawner>();
        spawner->reset_3_red = blockTemplate;
        spawner->resets_3_red = {block};
        spawner->portal_1_blue = portalTemplate;
        spawner->portals_1_blue = {portal.Owner()};
        spawner->button_red = buttonTemplate;
        spawner->buttons_red = {button};
    });
    auto spawned = [&](std::size_t cache) -> engine::SceneObject& { return *pool->caches[cache].objects[0]; };
    engine::SceneObject& block = spawned(0);
    engine::SceneObject& portal = spawned(1);
    engine::SceneObject& button = spawned(2);
    for (engine::SceneObject* piece : {&block, &portal, &button})
        EXPECT_TRUE(piece->ActiveSelf());
    for (const auto& placeholder : placeholders)
        EXPECT_FALSE(placeholder->ActiveInHierarchy());

    // The turned block's holes point the way it was turned, not the template's way.
    EXPECT_EQ(block.GetComponent<game::RelayBlock>()->direction_output,
              (std::vector<std::string>{"right", "left", "up"}));
    EXPECT_EQ(portal.GetComponent<game::Portal>()->direction_output, std::vector<std::string>{"right"});
    EXPECT_EQ(portal.GetComponent<game::Portal>()->direction_input_main, "left");
    // Buttons stand in place at once; the portal grows from nothing.
    EXPECT_TRUE(Near(button.Position(), Cell(0, 2)));
    EXPECT_EQ(button.LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(portal.LocalScale(), glm::vec3(0.0f));

    board.Step();
    for (const auto& placeholder : placeholders)
        EXPECT_FALSE(placeholder);
    board.Step(kAtRest);
    EXPECT_TRUE(Near(block.Position(), Cell(1, 0)));
    EXPECT_TRUE(SameTurn(block.Rotation(), kQuarter));
    EXPECT_TRUE(Near(block.LocalScale(), glm::vec3(1.0f)));
    EXPECT_TRUE(Near(portal.Position(), Cell(-1, 0)));
    EXPECT_TRUE(Near(portal.Child(0).Position(), Cell(-1, 3)));
    EXPECT_TRUE(SameTurn(portal.Child(0).Rotation(), kQuarter));
}

// With one instance for the template, the last placeholder replaced keeps it: placeholders go
// in list order, and the portals of the "_1" group before the plain ones of kind 2.
TEST(LevelSpawner, ReplacesPlaceholdersInListOrder) {
    using Lists = game::LevelSpawner::Placeholders game::LevelSpawner::*;
    struct Case {
        const char* what;
        Lists first;
        Lists second;
        engine::Handle<engine::SceneObject> game::LevelSpawner::*templates[2];
    };
    const Case cases[] = {
        {"within a list",
         &game::LevelSpawner::portals_2_green,
         &game::LevelSpawner::portals_2_green,
         {&game::LevelSpawner::portal_2_green, &game::LevelSpawner::portal_2_green}},
        {"the _1 group first",
         &game::LevelSpawner::portals_2_yellow_1,
         &game::LevelSpawner::portals_2_yellow,
         {&game::LevelSpawner::portal_2_yellow_1, &game::LevelSpawner::portal_2_yellow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        beamtest::Board board;
        game::ObjectPool* pool = nullptr;
        board.harness.Build([&](engine::World& w) {
            engine::SceneObject& pair = beamtest::PortalTemplate(w, "green", "up", {"up"});
            pool = &Pool(w, {&pair}, 1);
            auto& spawner = w.CreateObject("Spawner").AddComponent<game::LevelSpawner>();
            for (auto field : c.templates)
                spawner.*field = pair;
            // `early` goes into the list processed first, `late` into the one processed after it.
            engine::SceneObject& early =
                beamtest::PlacePortalPair(w, "green", Cell(0, 0), "up", Cell(2, 0), {"up"}).Owner();
            engine::SceneObject& late =
                beamtest::PlacePortalPair(w, "green", Cell(5, 5), "up", Cell(7, 5), {"up"}).Owner();
            (spawner.*c.first).push_back(early);
            (spawner.*c.second).push_back(late);
        });
        board.Step(kAtRest);
        EXPECT_TRUE(Near(pool->caches[0].objects[0]->Position(), Cell(5, 5)));
    }
}

} // namespace
