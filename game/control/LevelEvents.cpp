/*
 * Finds the level's controller through the main camera's tag, giving null without a camera or the
 * component.
 */
#include "game/control/LevelEvents.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace game {

LevelEvents* LevelEvents::Find(const engine::World& world) {
    engine::SceneObject* camera = world.FindWithTag(engine::Camera::kMainCameraTag);
    return camera ? camera->GetComponent<LevelEvents>() : nullptr;
}

} // namespace game
