#include "engine/render/ParticleSystem.h"

#include "engine/core/World.h"

namespace engine {

void ParticleSystem::OnEarlyCreate() {
    // Each effect its own sequence, from the run's seed but apart from the game's draws: a seeded
    // run shows the same effects whatever ran in the process before it.
    seed_ ^= static_cast<std::uint32_t>(GetWorld().GetRandom().StreamSeed());
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    playedFor_ = 0.0f;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

float ParticleSystem::NextRandom() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::OnStep() {
    float dt = GetWorld().DeltaTime();
    if (stepRate > 0.0f) {
        unstepped_ += dt;
        if (unstepped_ * stepRate < 1.0f) return;
        dt = unstepped_;
        unstepped_ = 0.0f;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < alive_; ++i) {
        Particle particle = particles_[i];
        particle.age += dt;
        if (particle.age >= lifetime) continue;
        particle.position += particle.velocity * dt;
        particle.velocity.y -= gravity * dt;
        // A particle keeps the colour it was emitted with; a new start colour reaches later ones.
        particle.color.a = startColor.a * (1.0f - particle.age / lifetime);
        particles_[kept++] = particle;
    }
    alive_ = kept;
    if (!playing_) return;
    playedFor_ += dt;
    // A one-shot effect plays for one lifetime, then stops by itself.
    if (!looping && playedFor_ > lifetime) {
        playing_ = false;
        return;
    }
    emitted_ += emissionRate * dt;
    glm::vec3 origin = Owner().Position();
    while (emitted_ >= 1.0f && alive_ < kCapacity) {
        emitted_ -= 1.0f;
        glm::vec3 direction(NextRandom() * 2.0f - 1.0f, NextRandom() * 1.2f, NextRandom() * 2.0f - 1.0f);
        float length = glm::length(direction);
        if (length < 1e-3f) direction = glm::vec3(0, 1, 0), length = 1.0f;
        particles_[alive_++] =
            Particle{origin, direction / length * speed * (0.5f + NextRandom()), 0.0f, startColor};
    }
    if (emitted_ >= 1.0f) emitted_ = 0.0f;
}

} // namespace engine
