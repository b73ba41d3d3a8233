#include "game/beam/Emitter.h"

#include "engine/core/World.h"
#include "game/world/Effects.h"
#include "game/world/LaunchPoint.h"

namespace game {

void Emitter::OnCreate() {
    StartRoutine("Initialise", Initialise());
}

engine::Routine Emitter::Initialise() {
    co_await engine::WaitSeconds(0.1);
    // The third child is the decoration that spins for as long as the level lives; with effects
    // off it stands still, so that a board at rest has nothing to draw.
    if (Owner().ChildCount() > 2 && EffectsOn(GetWorld().Store()))
        GetWorld().Tweens().RotateAroundLocalLoop(Owner().Child(2), {0.0f, 0.0f, 1.0f}, 360.0f, 3.0f);
    beamLine = Owner().GetComponent<engine::LineRenderer>();
    if (launchPoint) {
        if (std::optional<LaunchWord> word = EmitterLaunchWord(Owner().Position(), launchPoint->Position()))
            beamDirection = engine::Name(word->output);
    }
    isReady = true;
}

void Emitter::OnStep() {
    if (!isReady) return;
    OutgoingBeam beam;
    beam.launch = launchPoint.Get();
    beam.line = beamLine.Get();
    beam.spark = sparks.Get();
    beam.direction = beamDirection;
    beam.colour = colour;
    // A beam that strikes nothing leaves `hit` at the previous result.
    if (std::optional<BeamHit> struck = CastAndDispatch(GetWorld(), beam, Handing::FromEmitter))
        hit = *struck;
}

} // namespace game
