#include "game/presentation/EffectsOnly.h"

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/Effects.h"

namespace game {

void EffectsOnly::OnCreate() {
    const bool on = EffectsOn(GetWorld().Store());
    engine::SceneObject& owner = Owner();
    if (owner.GetName() != kPlainStandIn) {
        owner.SetActive(on);
        return;
    }
    if (!on) return;
    if (auto* sprite = owner.GetComponent<engine::SpriteRenderer>())
        sprite->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
}

} // namespace game
