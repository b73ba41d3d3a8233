/*
 * Builds the level pages for several sizes of the build list and checks the pages and tiles made
 * from them. CountedScenes supplies the size, LevelPages makes the tiles from a template and hands
 * its pages to the menu, and a click on each tile shows which level it passes on. The level
 * counter runs on across the pages, so names, places and clicks are all checked against one
 * numbering.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/menu/LevelPages.h"
#include "game/menu/MainMenu.h"
#include "game/world/NumberedScenes.h"
#include "game/world/StoreKeys.h"
#include "tests/support/SceneHarness.h"

namespace {

using engine::SceneObject;
using game::LevelPages;

// Load does nothing: the test reads the chosen level from the menu, and no scene has to exist.
class CountedScenes : public game::NumberedScenes {
public:
    explicit CountedScenes(int count) : count_(count) {}
    int Count() const override { return count_; }
    void Load(int) const override {}

private:
    int count_;
};

// The tiles follow the build list, twelve to a page in rows of four, each named for its level's
// store key and loading its own level; the menu turns the pages made.
TEST(LevelPages, OneTileForEachLevelOfTheBuildListTwelveToAPage) {
    struct Case {
        int levels;
        std::size_t pages;
    };
    for (const Case& c : {Case{0, 0}, Case{12, 1}, Case{13, 2}, Case{30, 3}}) {
        SCOPED_TRACE(c.levels);
        support::SceneHarness harness;
        CountedScenes scenes(c.levels + 1); // and the main scene
        harness.world.SetService<game::NumberedScenes>(&scenes);
        // Every level done, so that each tile opens its level (a locked one says why instead).
        engine::KeyValueStore& store = harness.world.Store();
        // Marks the store as one the menu has set up before; the menu's opening clears a store it
        // takes for new, which could remove the completed levels written below.
        store.SetString(game::key::MusicSwitch, game::stored::Yes);
        for (int done = 1; done <= c.levels; ++done)
            store.SetString(game::key::PerLevel(game::key::LevelCompleted, done), game::stored::Yes);
        game::MainMenu* menu = nullptr;
        harness.Build([&](engine::World& world) {
            SceneObject& tile = world.CreateTemplate("Tile");
            tile.AddComponent<engine::Button>();
            menu = &world.CreateObject("MainMenu").AddComponent<game::MainMenu>();
            auto& pages = world.CreateObject("Pages").AddComponent<LevelPages>();
            pages.tile = tile;
            pages.menu = *menu;
        });
        // Stops the test on a wrong count, as the loop below indexes the pages up to c.pages.
        ASSERT_EQ(menu->pages.size(), c.pages);
        int level = 0;
        for (std::size_t p = 0; p < c.pages; ++p) {
            SceneObject& page = *menu->pages[p];
            EXPECT_EQ(page.GetName(), "Page" + std::to_string(p + 1));
            for (std::size_t i = 0; i < page.ChildCount(); ++i) {
                SceneObject& made = page.Child(i);
                ++level;
                EXPECT_EQ(made.GetName(), "level_" + std::to_string(level));
                // With four columns, index 5 gives column 5 % 4 = 1 and row 5 / 4 = 1; the row is
                // negated below because rows run downwards.
                const float column = static_cast<float>(i % LevelPages::kColumns);
                const float row = static_cast<float>(i / LevelPages::kColumns);
                EXPECT_EQ(made.LocalPosition(),
                          glm::vec3(column * (LevelPages::kTileWidth + LevelPages::kGap),
                                    -row * (LevelPages::kTileHeight + LevelPages::kGap), 0));
                made.GetComponent<engine::Button>()->Click();
                EXPECT_EQ(menu->chosenLevel, level);
            }
            EXPECT_LE(page.ChildCount(), std::size_t{LevelPages::kTilesPerPage});
        }
        // The loop visits just the tiles that exist, so this total is what catches missing or
        // extra ones: 13 levels must give 12 + 1.
        EXPECT_EQ(level, c.levels);
    }
}

} // namespace
