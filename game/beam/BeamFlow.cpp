/*
 * Sets a shared material's texture offset to speed times game time, never accumulated: at speedX
 * 0.5 and 4 seconds the horizontal offset is 2.
 */
#include "game/beam/BeamFlow.h"

#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "game/world/Effects.h"

namespace game {

void BeamFlow::OnCreate() {
    if (auto* line = Owner().GetComponent<engine::LineRenderer>()) material = line->sharedMaterial;
}

void BeamFlow::OnStep() {
    if (!material || !EffectsOn(GetWorld().Store())) return;
    const float t = static_cast<float>(GetWorld().Time());
    material->SetTextureOffset({speedX * t, speedY * t});
}

} // namespace game
