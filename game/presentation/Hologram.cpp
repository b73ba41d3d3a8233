#include "game/presentation/Hologram.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"

namespace game {

void Hologram::OnCreate() {
    engine::Random& random = GetWorld().GetRandom();
    turn = random.Range(-0.7f, 0.7f);
    renderer = engine::Handle<engine::MeshRenderer>(Owner().GetComponent<engine::MeshRenderer>());
    // Its own material, so two holograms never share one sweep.
    if (renderer) renderer->GetMaterial();
    NewSweep();
}

void Hologram::NewSweep() {
    engine::Random& random = GetWorld().GetRandom();
    const float a = random.Range(kLowest, kHighest);
    const float b = random.Range(kLowest, kHighest);
    clip = std::min(a, b);
    clipEnd = std::max(a, b);
    sweepSpeed = random.Range(1.0f, 2.0f);
}

void Hologram::OnStep() {
    engine::SceneObject& owner = Owner();
    owner.SetLocalRotation(owner.LocalRotation() * glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)));
    if (!renderer) return;
    // About once in 99 frames the hologram drops out for a single frame.
    renderer->SetEnabled(GetWorld().GetRandom().Range(1, 100) != 1);
    clip += GetWorld().DeltaTime() * sweepSpeed;
    if (clip > clipEnd) NewSweep();
    renderer->GetMaterial().SetFloat(kClipProperty, clip);
}

} // namespace game
