/*
 * Scrolls the texture of a line's material over time while effects are on.
 */
#include "game/beam/AnimateLaser.h"

#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "game/world/Effects.h"

namespace game {

void AnimateLaser::OnCreate() {
    // Without a LineRenderer `mat` stays unset and OnStep does nothing.
    if (auto* line = Owner().GetComponent<engine::LineRenderer>()) mat = line->sharedMaterial;
}

void AnimateLaser::OnStep() {
    if (!mat || !EffectsOn(GetWorld().Store())) return;
    const float t = static_cast<float>(GetWorld().Time());
    // Computed from total time, not added up, so skipped steps cause no drift: speed 0.5 at time 4
    // gives 2.
    mat->SetTextureOffset({speedX * t, speedY * t});
}

} // namespace game
