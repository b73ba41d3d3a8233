/*
 * Fills the menu's page list by cloning the authored tile for each numbered scene after the main
 * one. Pages are children of this component's owner and stretch over it.
 */
#include "game/menu/LevelPages.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/MainMenu.h"
#include "game/world/NumberedScenes.h"
#include "game/world/StoreKeys.h"

namespace game {

void LevelPages::OnEarlyCreate() {
    engine::World& world = GetWorld();
    const auto* scenes = world.GetService<NumberedScenes>();
    if (!tile || !menu || !scenes) return;
    const int levels = scenes->Count() - 1; // index 0 is the main scene
    // With 30 levels the pages start at 1, 13 and 25, and the third holds six tiles.
    for (int first = 1; first <= levels; first += kTilesPerPage) {
        engine::SceneObject& page =
            world.CreateObject("Page" + std::to_string(first / kTilesPerPage + 1), &Owner());
        auto& stretch = page.AddComponent<engine::RectTransform>();
        stretch.anchorMin = {0.0f, 0.0f};
        stretch.anchorMax = {1.0f, 1.0f};
        stretch.sizeDelta = {0.0f, 0.0f};
        for (int level = first; level <= levels && level < first + kTilesPerPage; ++level) {
            // Level 18 on the page starting at 13 has offset 5, so column 1 and row 1: x is 240, y
            // is -250.
            const int column = (level - first) % kColumns, row = (level - first) / kColumns;
            engine::SceneObject& made = world.Instantiate(*tile, &page);
            // LevelTile::OnCreate cuts its level number out of this name.
            made.SetName(key::PerLevel(key::LevelCompleted, level));
            made.SetLocalPosition({column * (kTileWidth + kGap), -row * (kTileHeight + kGap), 0.0f});
            if (auto* button = made.GetComponent<engine::Button>())
                button->onClick = {engine::Handle<engine::Component>(*menu), "LoadLevel", level};
        }
        menu->pages.emplace_back(page);
    }
}

} // namespace game
