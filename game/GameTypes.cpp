#include "game/GameTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/control/UIScript.h"
#include "game/level/GameObjectPool.h"
#include "game/menu/Translater.h"
#include "game/presentation/MusicMain.h"

namespace game {

void RegisterGameTypes() {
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
