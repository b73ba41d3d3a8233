#pragma once
// The level selection's pages, made when the main scene is created: one tile for each level of the
// build list, twelve to a page, copied from the authored tile and bound to the menu's LoadLevel
// with its level, so that adding a level to the build list needs no edit of the scene. The pages
// are handed to the menu, which turns them.
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class MainMenu;

class LevelPages : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LevelPages";
    static constexpr int kColumns = 4, kRows = 3, kTilesPerPage = kColumns * kRows;
    static constexpr float kTileWidth = 220, kTileHeight = 230, kGap = 20;

    // Authored.
    engine::Handle<engine::SceneObject> tile; // the template of one level's tile
    engine::Handle<MainMenu> menu;

    static void Describe(engine::TypeBuilder<LevelPages>& type) {
        type.Field("tile", &LevelPages::tile).Field("menu", &LevelPages::menu);
    }

protected:
    // Early, so that the tiles are created with the rest of the scene, in its order.
    void OnEarlyCreate() override;
};

} // namespace game
