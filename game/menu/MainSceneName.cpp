/*
 * Finds the main scene's name, preferring the build settings to the build list, and loads the
 * scene by it.
 */
#include "game/menu/MainSceneName.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/services/BuildSettings.h"

namespace game {

std::string MainSceneName(const engine::World& world) {
    if (const auto* settings = world.GetService<engine::BuildSettings>()) return settings->mainScene;
    // The list can be null even when the library exists, and so can its entry 0; either way the
    // name comes out empty.
    if (const auto* scenes = world.GetService<engine::SceneLibrary>(); scenes && scenes->List())
        if (const engine::BuildEntry* main = scenes->List()->At(0)) return main->name;
    return {};
}

bool LoadMainScene(engine::World& world) {
    auto* scenes = world.GetService<engine::SceneLibrary>();
    if (!scenes) return false;
    for (const auto& line : scenes->LoadByName(MainSceneName(world)))
        engine::Log::Write(line);
    // True says only that the library was asked: what LoadByName reports goes to the log, not to
    // the caller.
    return true;
}

} // namespace game
