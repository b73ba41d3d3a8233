#include "game/GameTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/beam/AnimateLaser.h"
#include "game/beam/EndComponent3D.h"
#include "game/beam/Laser3D.h"
#include "game/beam/ManySides3D.h"
#include "game/beam/Portal3D.h"
#include "game/control/UIScript.h"
#include "game/level/GameObjectPool.h"
#include "game/menu/Translater.h"
#include "game/presentation/MusicMain.h"

namespace game {

void RegisterGameTypes() {
    // beam
    engine::TypeRegistry::Register<Laser3D>();
    engine::TypeRegistry::Register<AnimateLaser>();
    engine::TypeRegistry::Register<ManySides3D>();
    engine::TypeRegistry::Register<Portal3D>();
    engine::TypeRegistry::Register<EndComponent3D>();
    // level
    engine::TypeRegistry::Register<GameObjectPool>();
    // control
    engine::TypeRegistry::Register<UIScript>();
    // menu
    engine::TypeRegistry::Register<Translater>();
    // presentation
    engine::TypeRegistry::Register<MusicMain>();
}

} // namespace game
