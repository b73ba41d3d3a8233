/*
 * Registers game component types with the engine's TypeRegistry, grouped by the area of the game
 * they belong to. The calls go through the class itself and need no run context, unlike Install,
 * which fills the registry that its context hands out.
 */
#include "game/GameTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/beam/BeamFlow.h"
#include "game/beam/Emitter.h"
#include "game/beam/Portal.h"
#include "game/beam/RelayBlock.h"
#include "game/beam/Target.h"
#include "game/control/LevelController.h"
#include "game/control/SoundBank.h"
#include "game/interaction/ColourButton.h"
#include "game/interaction/FloorDetector.h"
#include "game/interaction/PieceMover.h"
#include "game/interaction/RequiredCell.h"
#include "game/interaction/RotateButton.h"
#include "game/level/LevelEntrance.h"
#include "game/level/LevelSpawner.h"
#include "game/level/ObjectPool.h"
#include "game/menu/TranslatedText.h"
#include "game/presentation/MusicPlayer.h"

namespace game {

// Must run before any content that names these types is loaded through this registry. The type
// argument is all that Register is given, with no object or separate name, so a new component
// needs its header included above and a line of its own here.
void RegisterGameTypes() {
    // beam
    engine::TypeRegistry::Register<Emitter>();
    engine::TypeRegistry::Register<BeamFlow>();
    engine::TypeRegistry::Register<RelayBlock>();
    engine::TypeRegistry::Register<Portal>();
    engine::TypeRegistry::Register<Target>();
    // level
    engine::TypeRegistry::Register<ObjectPool>();
    // control
    engine::TypeRegistry::Register<LevelController>();
    engine::TypeRegistry::Register<SoundBank>();
    // menu
    engine::TypeRegistry::Register<TranslatedText>();
    // presentation
    engine::TypeRegistry::Register<MusicPlayer>();
    // level construction and interaction
    engine::TypeRegistry::Register<LevelSpawner>();
    engine::TypeRegistry::Register<LevelEntrance>();
    engine::TypeRegistry::Register<PieceMover>();
    engine::TypeRegistry::Register<ColourButton>();
    engine::TypeRegistry::Register<RotateButton>();
    engine::TypeRegistry::Register<FloorDetector>();
    engine::TypeRegistry::Register<RequiredCell>();
}

} // namespace game
