#include "game/beam/Emitter.h"

#include "engine/core/World.h"
#include "game/world/LaunchPoint.h"

namespace game {

void Emitter::OnCreate() {
    StartRoutine("Initialise", Initialise());
}

engine::Routine Emitter::Initialise() {
    co_await engine::WaitSeconds(0.1);
    // The third child is the decoration that spins for as long as the level lives.
    if (Owner().ChildCount() > 2)
        GetWorld().Tweens().RotateAroundLocalLoop(Owner().Child(2), {0.0f, 0.0f, 1.0f}, 360.0f, 3.0f);
    startLaserLine = Owner().GetComponent<engine::LineRenderer>();
    if (startLaserPosition) {
        if (std::optional<LaunchWord> word =
                EmitterLaunchWord(Owner().Position(), startLaserPosition->Position()))
            direction_output = word->output;
    }
    isReady = true;
}

void Emitter::OnStep() {
    if (!isReady) return;
    OutgoingBeam beam;
    beam.launch = startLaserPosition.Get();
    beam.line = startLaserLine.Get();
    beam.spark = sparks.Get();
    beam.direction = direction_output;
    beam.colour = laser_color;
    if (std::optional<BeamHit> struck = CastAndDispatch(GetWorld(), beam, Handing::FromEmitter))
        hit = *struck;
}

} // namespace game
