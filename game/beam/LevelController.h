#pragma once
// Pieces find the level controller as the UIScript on the main camera's scene object.
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/control/UIScript.h"

namespace game {

inline UIScript* FindLevelController(const engine::World& world) {
    engine::SceneObject* camera = world.FindWithTag(engine::Camera::kMainCameraTag);
    return camera ? camera->GetComponent<UIScript>() : nullptr;
}

} // namespace game
