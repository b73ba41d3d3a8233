#pragma once
// The particle effects of a floor button sit on its children from the second one on: a rotate
// button colours its children 1 to 3 by its turning direction, and a spent button lets all of
// them play out. A spent button also dims its slab and the signs drawn on it, so that it reads
// as used up rather than as a fault.
#include <glm/vec4.hpp>

#include "engine/core/SceneObject.h"

namespace game {

void PaintDirectionParticles(const engine::SceneObject& button, glm::vec4 colour);
void StopParticleLoops(const engine::SceneObject& button);
void ShowSpent(engine::SceneObject& button);
// Gives the slab its own material while the level loads, so that its first dimming during play
// makes nothing.
void PrepareLook(engine::SceneObject& button);
// A spent button made live again by an undo: its look as it was.
void ShowLive(engine::SceneObject& button);

} // namespace game
