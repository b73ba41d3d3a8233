#pragma once
// Pieces find the level controller as the LevelController on the main camera's scene object.
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/control/LevelController.h"

namespace game {

inline LevelController* FindLevelController(const engine::World& world) {
    engine::SceneObject* camera = world.FindWithTag(engine::Camera::kMainCameraTag);
    return camera ? camera->GetComponent<LevelController>() : nullptr;
}

} // namespace game
