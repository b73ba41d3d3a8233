/*
 * Builds one level tile over a prepared store and checks the state, colours and results it shows.
 * A level's state comes from its own completed entry and that of the level before it, while its
 * time, hints and attempts come from its own entries. The tile writes its texts as the world is
 * built, so both the store and the language have to be set before that. Children are addressed by
 * index, which makes their order part of the setup.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/LevelTile.h"
#include "game/world/StoreKeys.h"
#include "tests/support/LanguageOverride.h"
#include "tests/support/SceneHarness.h"

namespace {

namespace key = game::key;
using engine::SceneObject;
using State = game::LevelTile::State;

// The child order is fixed: 0 is the badge, 1 the title, 5 the time, 6 the hints, 7 the attempts
// and 8 the state label. The text "authored" marks what the tile has left alone, so a result that
// was not written can be told from one written as zero.
struct Tile {
    Tile(int level, const std::function<void(engine::KeyValueStore&)>& stored) {
        stored(harness.world.Store());
        harness.Build([&](engine::World& world) {
            tile = &world.CreateObject("level_" + std::to_string(level));
            tile->AddComponent<engine::Image>();
            tile->AddComponent<engine::Button>();
            world.CreateObject("Badge", tile).AddComponent<engine::Image>();
            for (int i = 1; i <= 8; ++i)
                world.CreateObject("Child", tile).AddComponent<engine::Text>().text = "authored";
            auto& component = tile->AddComponent<game::LevelTile>();
            component.firstSprite = "one";
            component.secondSprite = "two";
        });
    }
    std::string Text(std::size_t child) const {
        return tile->Child(child).GetComponent<engine::Text>()->text;
    }
    support::SceneHarness harness;
    SceneObject* tile = nullptr;
};

TEST(LevelTile, ShowsItsLevelsStateColourAndResults) {
    support::LanguageOverride english("en_US");
    const struct {
        const char* name;
        int level;
        std::function<void(engine::KeyValueStore&)> stored;
        State state;
        const char *time, *hints, *attempts;
    } cases[] = {
        {"level 1 on a fresh store", 1, [](auto&) {}, State::Open, "authored", "authored", "authored"},
        {"level 5 after level 4", 5,
         [](auto& s) { s.SetString(key::PerLevel(key::LevelCompleted, 4), "yes"); }, State::Open, "authored",
         "authored", "authored"},
        {"level 5 tried, level 4 not done", 5,
         [](auto& s) {
             // Attempts and a time do not open a level: without level 4 completed it stays locked,
             // though its results are shown. The time is cut to whole seconds, so 59.9 reads
             // "0m59s" and not a minute.
             s.SetInt(key::PerLevel(key::LevelAttempts, 5), 2);
             s.SetFloat(key::PerLevel(key::LevelTime, 5), 59.9f);
         },
         State::NotOpened, "0m59s", "authored", "2"},
        {"level 3 completed without hints", 3,
         [](auto& s) {
             // No hint count is stored, and a completed level then shows "0", where the one above
             // that was merely tried keeps the authored text. Level 2 is not completed here
             // either: a level's own entry is enough for Completed.
             s.SetString(key::PerLevel(key::LevelCompleted, 3), "yes");
             s.SetInt(key::PerLevel(key::LevelAttempts, 3), 1);
             s.SetFloat(key::PerLevel(key::LevelTime, 3), 3600.0f);
         },
         State::Completed, "1h0m0s", "0", "1"},
    };
    for (const auto& c : cases) {
        Tile tile(c.level, c.stored);
        const glm::vec4 colour = game::LevelTile::ColourOf(c.state);
        EXPECT_EQ(tile.Text(1), "Level " + std::to_string(c.level)) << c.name;
        // A locked tile wears its own look on the image and the badge, but its state label keeps
        // the colour of the state.
        const glm::vec4 look = c.state == State::NotOpened ? game::LevelTile::kLockedLook : colour;
        EXPECT_EQ(tile.tile->GetComponent<engine::Image>()->color, look) << c.name;
        EXPECT_EQ(tile.tile->Child(0).GetComponent<engine::Image>()->color, look) << c.name;
        EXPECT_EQ(tile.tile->Child(8).GetComponent<engine::Text>()->color, colour) << c.name;
        EXPECT_TRUE(tile.tile->GetComponent<engine::Button>()->interactable)
            << c.name << ": every tile takes a tap, a locked one to say why";
        EXPECT_EQ(tile.Text(5), c.time) << c.name;
        EXPECT_EQ(tile.Text(6), c.hints) << c.name;
        EXPECT_EQ(tile.Text(7), c.attempts) << c.name;
        const char* label = c.state == State::Completed ? "Completed"
                            : c.state == State::Open    ? "Not completed"
                                                        : "Not opened";
        EXPECT_EQ(tile.Text(8), label) << c.name;
        // Either sprite is accepted, for the tile and the badge separately, as the test does not
        // fix which one is chosen.
        for (const SceneObject* image : {tile.tile, &tile.tile->Child(0)}) {
            const std::string& sprite = image->GetComponent<engine::Image>()->sprite;
            EXPECT_TRUE(sprite == "one" || sprite == "two") << c.name;
        }
    }
    // The cases above take their expected colours from ColourOf itself, so the actual values are
    // pinned here.
    EXPECT_EQ(game::LevelTile::ColourOf(State::Completed), glm::vec4(0.6784f, 1.0f, 0.6784f, 1.0f));
    EXPECT_EQ(game::LevelTile::ColourOf(State::Open), glm::vec4(0.5f, 0.7843f, 1.0f, 1.0f));
    EXPECT_EQ(game::LevelTile::ColourOf(State::NotOpened), glm::vec4(1.0f, 0.6784f, 0.6784f, 1.0f));
}

TEST(LevelTile, TheStateLabelSpeaksTheSystemLanguage) {
    support::LanguageOverride portuguese("pt_BR");
    Tile tile(2, [](auto& s) { s.SetString(key::PerLevel(key::LevelCompleted, 2), "yes"); });
    EXPECT_EQ(tile.Text(8), "Concluído");
    EXPECT_EQ(tile.Text(1), "Level 2") << "the tile's title reads the same in every language";
}

} // namespace
