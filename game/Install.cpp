/*
 * Fills a run's registries with what the game adds to the engine: component types first, then the
 * level loader, the piece meshes and the generated piece templates. These parts meet through
 * names, since the templates are JSON text that refers to component types and meshes by string.
 * The compiler therefore cannot tell when a template names a type that is not registered here.
 */
#include "game/Install.h"

#include "engine/scene/RunContext.h"
#include "game/PieceTemplates.h"
#include "game/beam/BeamFlow.h"
#include "game/beam/Emitter.h"
#include "game/beam/Portal.h"
#include "game/beam/RelayBlock.h"
#include "game/beam/Target.h"
#include "game/control/LevelController.h"
#include "game/control/LevelHints.h"
#include "game/control/LevelIntro.h"
#include "game/control/SoundBank.h"
#include "game/control/ViewTurns.h"
#include "game/interaction/ColourButton.h"
#include "game/interaction/FloorDetector.h"
#include "game/interaction/MoveHistory.h"
#include "game/interaction/PieceMover.h"
#include "game/interaction/RequiredCell.h"
#include "game/interaction/RotateButton.h"
#include "game/level/LevelEntrance.h"
#include "game/level/LevelScene.h"
#include "game/level/LevelSpawner.h"
#include "game/menu/CardEntry.h"
#include "game/menu/ConsentScreen.h"
#include "game/menu/LevelPages.h"
#include "game/menu/LevelTile.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MechanicCards.h"
#include "game/menu/PrivacyPanel.h"
#include "game/menu/StartupRouter.h"
#include "game/menu/TranslatedText.h"
#include "game/presentation/BoardFraming.h"
#include "game/presentation/EffectsOnly.h"
#include "game/presentation/Fog.h"
#include "game/presentation/FullScreenControl.h"
#include "game/presentation/HiddenFpsText.h"
#include "game/presentation/HintMarker.h"
#include "game/presentation/Hologram.h"
#include "game/presentation/MusicPlayer.h"
#include "game/presentation/PieceMeshes.h"
#include "game/presentation/RewardClip.h"
#include "game/presentation/TitleColours.h"
#include "game/world/ObjectPool.h"

namespace game {

// The templates also use engine components such as BoxCollider and LineRenderer, which this
// function does not register.
void Install(engine::RunContext& context) {
    engine::TypeRegistry& types = context.Types();
    // beam
    types.Register<Emitter>();
    types.Register<BeamFlow>();
    types.Register<RelayBlock>();
    // Sits on the main end of a pair only; the second end is a child with a collider and meshes,
    // reached through the secondEnd reference.
    types.Register<Portal>();
    types.Register<Target>();
    // world
    types.Register<ObjectPool>();
    // control
    types.Register<LevelController>();
    types.Register<MoveHistory>();
    types.Register<LevelHints>();
    types.Register<LevelIntro>();
    types.Register<ViewTurns>();
    types.Register<SoundBank>();
    // menu
    types.Register<TranslatedText>();
    types.Register<StartupRouter>();
    types.Register<ConsentScreen>();
    types.Register<PrivacyPanel>();
    types.Register<MainMenu>();
    types.Register<LevelPages>();
    types.Register<LevelTile>();
    types.Register<MechanicCards>();
    types.Register<CardEntry>();
    // presentation
    types.Register<MusicPlayer>();
    types.Register<RewardClip>();
    types.Register<HintMarker>();
    types.Register<Fog>();
    types.Register<Hologram>();
    types.Register<TitleColours>();
    types.Register<EffectsOnly>();
    types.Register<FullScreenControl>();
    types.Register<HiddenFpsText>();
    types.Register<BoardFraming>();
    // level construction and interaction
    types.Register<LevelSpawner>();
    types.Register<LevelEntrance>();
    types.Register<PieceMover>();
    types.Register<ColourButton>();
    // The templates read this class's axis and particle colour constants, so changing those
    // changes the generated buttons too.
    types.Register<RotateButton>();
    types.Register<FloorDetector>();
    // Only the required variant of the floor template carries this one, with references to its
    // Particles, Holo and Covered children.
    types.Register<RequiredCell>();

    context.Loaders().Register(".level", &PrepareLevel);
    RegisterPieceMeshes(context.Meshes());
    // Builds the whole set of materials and templates in memory and hands each over as JSON text
    // under its content path.
    AddPieceTemplates(context.Made());
}

} // namespace game
