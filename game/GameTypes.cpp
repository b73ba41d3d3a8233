#include "game/GameTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/beam/AnimateLaser.h"
#include "game/beam/EndComponent3D.h"
#include "game/beam/Laser3D.h"
#include "game/beam/ManySides3D.h"
#include "game/beam/Portal3D.h"
#include "game/control/UIScript.h"
#include "game/interaction/Button_change.h"
#include "game/interaction/Button_floar.h"
#include "game/interaction/Button_rotate.h"
#include "game/interaction/FloarDetection.h"
#include "game/interaction/MoveResets3D.h"
#include "game/level/CreateLevel.h"
#include "game/level/GameObjectPool.h"
#include "game/level/SpawnAllObjects.h"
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
    // level construction and interaction
    engine::TypeRegistry::Register<SpawnAllObjects>();
    engine::TypeRegistry::Register<CreateLevel>();
    engine::TypeRegistry::Register<MoveResets3D>();
    engine::TypeRegistry::Register<Button_change>();
    engine::TypeRegistry::Register<Button_rotate>();
    engine::TypeRegistry::Register<FloarDetection>();
    engine::TypeRegistry::Register<Button_floar>();
}

} // namespace game
