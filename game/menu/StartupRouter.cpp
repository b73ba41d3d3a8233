/*
 * Reads the stored consent answer once, at creation, and requests a single scene: 0, which is also
 * the default when nothing is stored, leads to consent, any other value to the main scene.
 */
#include "game/menu/StartupRouter.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLibrary.h"
#include "game/menu/MainSceneName.h"
#include "game/world/StoreKeys.h"

namespace game {

void StartupRouter::OnCreate() {
    engine::World& world = GetWorld();
    if (world.Store().GetInt(key::ConsentAnswered, 0) != 0) {
        LoadMainScene(world);
        return;
    }
    if (auto* scenes = world.GetService<engine::SceneLibrary>())
        for (const auto& line : scenes->LoadByName(kConsentScene))
            engine::Log::Write(line);
}

} // namespace game
