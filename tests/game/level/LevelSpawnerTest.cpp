#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "game/level/LevelSpawner.h"
#include "game/world/ObjectPool.h"
#include "tests/support/BeamFixtures.h"

namespace {

using beamtest::Cell;
using beamtest::Near;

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

const game::Colour& Red() {
    return *game::FindColour("red");
}

const game::PieceKind& Kind(game::Family family, std::string_view code) {
    return *game::FindKind(family, code);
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
    glm::quat blockTurn, secondEndTurn;
    board.harness.Build([&](engine::World& w) {
        engine::SceneObject& blockTemplate = beamtest::RelayTemplate(w, "3", "red");
        engine::SceneObject& portalTemplate = beamtest::PortalTemplate(w, "1", "blue");
        engine::SceneObject& buttonTemplate =
            support::ShippedContent::Template(w, game::ColourButtonTemplateName(Red()));
        pool = &Pool(w, {&blockTemplate, &portalTemplate, &buttonTemplate}, 2);

        engine::SceneObject& block = beamtest::PlaceRelayBlock(w, "3", "red", Cell(1, 0), 90).Owner();
        game::Portal& portal =
            beamtest::PlacePortalPair(w, "1", "blue", Cell(-1, 0), "left", Cell(-1, 3), 180);
        engine::SceneObject& button = w.Instantiate(buttonTemplate, Cell(0, 2), buttonTemplate.Rotation());
        blockTurn = block.Rotation();
        secondEndTurn = portal.secondEnd->Rotation();
        placeholders[0] = block;
        placeholders[1] = portal.Owner();
        placeholders[2] = button;

        spawner = &w.CreateObject("Spawner").AddComponent<game::LevelSpawner>();
        spawner->RowOf(Kind(game::Family::Relay, "3"), Red()) = {blockTemplate, {block}};
        spawner->RowOf(Kind(game::Family::Portal, "1"), *game::FindColour("blue")) = {portalTemplate,
                                                                                      {portal.Owner()}};
        spawner->ButtonRow(Red()) = {buttonTemplate, {button}};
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
    EXPECT_EQ(beamtest::Outputs(*block.GetComponent<game::RelayBlock>()),
              (std::vector<std::string>{"right", "up", "left"}));
    EXPECT_EQ(beamtest::Outputs(*portal.GetComponent<game::Portal>()), std::vector<std::string>{"right"});
    EXPECT_EQ(portal.GetComponent<game::Portal>()->entryDirection, "left");
    // Buttons stand in place at once; the portal grows from nothing.
    EXPECT_TRUE(Near(button.Position(), Cell(0, 2)));
    EXPECT_EQ(button.LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(portal.LocalScale(), glm::vec3(0.0f));

    board.Step();
    for (const auto& placeholder : placeholders)
        EXPECT_FALSE(placeholder);
    board.Step(kAtRest);
    EXPECT_TRUE(Near(block.Position(), Cell(1, 0)));
    EXPECT_TRUE(SameTurn(block.Rotation(), blockTurn));
    EXPECT_TRUE(Near(block.LocalScale(), glm::vec3(1.0f)));
    EXPECT_TRUE(Near(portal.Position(), Cell(-1, 0)));
    EXPECT_TRUE(Near(portal.Child(0).Position(), Cell(-1, 3)));
    EXPECT_TRUE(SameTurn(portal.Child(0).Rotation(), secondEndTurn));
}

// With one instance for the template, the last placeholder replaced keeps it: placeholders go
// in the order they were added, and the portals of kind "2a" before those of kind "2".
TEST(LevelSpawner, ReplacesPlaceholdersInRowOrder) {
    struct Case {
        const char* what;
        const char* first; // the kind whose row takes the placeholder placed first
        const char* second;
    };
    for (const Case& c : {Case{"within a row", "2", "2"}, Case{"kind 2a first", "2a", "2"}}) {
        SCOPED_TRACE(c.what);
        beamtest::Board board;
        game::ObjectPool* pool = nullptr;
        board.harness.Build([&](engine::World& w) {
            engine::SceneObject& pair = beamtest::PortalTemplate(w, "2", "green");
            pool = &Pool(w, {&pair}, 1);
            auto& spawner = w.CreateObject("Spawner").AddComponent<game::LevelSpawner>();
            const game::Colour& green = *game::FindColour("green");
            // `early` goes into the row processed first, `late` into the one processed after it.
            engine::SceneObject& early =
                beamtest::PlacePortalPair(w, "2", "green", Cell(0, 0), "up", Cell(2, 0)).Owner();
            engine::SceneObject& late =
                beamtest::PlacePortalPair(w, "2", "green", Cell(5, 5), "up", Cell(7, 5)).Owner();
            for (auto [code, placeholder] : {std::pair{c.second, &late}, std::pair{c.first, &early}}) {
                game::LevelSpawner::Row& row = spawner.RowOf(Kind(game::Family::Portal, code), green);
                row.templateObject = pair;
                row.placeholders.insert(row.placeholders.begin(), *placeholder);
            }
        });
        board.Step(kAtRest);
        EXPECT_TRUE(Near(pool->caches[0].objects[0]->Position(), Cell(5, 5)));
    }
}

} // namespace
