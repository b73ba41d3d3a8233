#pragma once
// Nothing in a level answers the player or beams during its first 1.6 s, while the level makes
// its entrance. The mover writes "yes" under "Ready" once that time has passed, so that buttons
// made later by the colour cycle know they may listen at once.
#include "engine/core/Component.h"
#include "engine/physics/BoxCollider.h"

namespace game {

inline constexpr float kReadyDelay = 1.6f;

// Waits the ready delay, then switches `box` on.
engine::Routine SwitchOnAfterReadyDelay(engine::Handle<engine::BoxCollider> box);

// A button's own trigger volume: off, then on once the level is ready ("SetCollider"), or at once
// when it already is.
void ListenWhenReady(engine::Component& button, engine::BoxCollider* box);

} // namespace game
