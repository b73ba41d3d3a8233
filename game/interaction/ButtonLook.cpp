#include "game/interaction/ButtonLook.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"

namespace game {

void PaintDirectionParticles(const engine::SceneObject& button, glm::vec4 colour) {
    for (std::size_t i = 1; i < std::min<std::size_t>(button.ChildCount(), 4); ++i)
        if (auto* particles = button.Child(i).GetComponent<engine::ParticleSystem>())
            particles->startColor = colour;
}

void StopParticleLoops(const engine::SceneObject& button) {
    for (std::size_t i = 1; i < button.ChildCount(); ++i)
        if (auto* particles = button.Child(i).GetComponent<engine::ParticleSystem>())
            particles->looping = false;
}

} // namespace game
