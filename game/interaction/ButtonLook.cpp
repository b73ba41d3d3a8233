/*
 * Changes how a floor button looks as it is spent and made live again. The dimming multiplies the
 * current colours in place and the revival multiplies them by the reciprocals, so no original
 * colour is kept. ShowSpent and ShowLive must therefore alternate, starting with ShowSpent: two
 * dimmings in a row would need two revivals to undo.
 */
#include "game/interaction/ButtonLook.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void PaintDirectionParticles(const engine::SceneObject& button, glm::vec4 colour) {
    // The bound is the smaller of the child count and 4, so a button with three children has only
    // children 1 and 2 coloured.
    for (std::size_t i = 1; i < std::min<std::size_t>(button.ChildCount(), 4); ++i)
        if (auto* particles = button.Child(i).GetComponent<engine::ParticleSystem>())
            particles->startColor = colour;
}

void StopParticleLoops(const engine::SceneObject& button) {
    for (std::size_t i = 1; i < button.ChildCount(); ++i)
        if (auto* particles = button.Child(i).GetComponent<engine::ParticleSystem>())
            particles->looping = false;
}

namespace {

constexpr float kSpentSlab = 0.45f, kSpentEdge = 0.2f, kSpentSigns = 0.3f;

// Dims a spent button's slab and signs by the factors above, or brings a live one back.
void ScaleLook(engine::SceneObject& button, float slabScale, float edgeScale, float signScale) {
    if (auto* slab = button.GetComponent<engine::MeshRenderer>()) {
        engine::Material& look = slab->GetMaterial();
        const glm::vec4 base = look.GetColor("_Color");
        // Alpha stays as it is: a red of 0.8 dims to 0.8 * 0.45 = 0.36, and 0.36 / 0.45 brings
        // back 0.8.
        look.SetColor("_Color", glm::vec4(glm::vec3(base) * slabScale, base.a));
        look.SetColor("_EdgeEmission", look.GetColor("_EdgeEmission") * edgeScale);
    }
    // Signs are looked for from child 0, unlike the particle effects.
    for (std::size_t i = 0; i < button.ChildCount(); ++i)
        if (auto* sign = button.Child(i).GetComponent<engine::SpriteRenderer>())
            sign->color = glm::vec4(glm::vec3(sign->color) * signScale, sign->color.a);
}

} // namespace

void PrepareLook(engine::SceneObject& button) {
    if (auto* slab = button.GetComponent<engine::MeshRenderer>()) slab->GetMaterial();
}

void ShowSpent(engine::SceneObject& button) {
    StopParticleLoops(button);
    ScaleLook(button, kSpentSlab, kSpentEdge, kSpentSigns);
}

void ShowLive(engine::SceneObject& button) {
    for (std::size_t i = 1; i < button.ChildCount(); ++i)
        if (auto* particles = button.Child(i).GetComponent<engine::ParticleSystem>())
            particles->looping = true;
    ScaleLook(button, 1.0f / kSpentSlab, 1.0f / kSpentEdge, 1.0f / kSpentSigns);
}

} // namespace game
