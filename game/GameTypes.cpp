#include "game/GameTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/presentation/MusicMain.h"

namespace game {

void RegisterGameTypes() {
    engine::TypeRegistry::Register<MusicMain>();
}

} // namespace game
