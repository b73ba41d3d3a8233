#pragma once
// A small burst-and-stream particle effect: particles start at the object's position with
// the start colour, fly out at random and fade over their lifetime. Capacity is fixed, so a running
// effect allocates nothing.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/SceneObject.h"

namespace engine {

class ParticleSystem final : public Component {
public:
    static constexpr std::string_view kTypeName = "ParticleSystem";
    static constexpr std::size_t kCapacity = 48;

    glm::vec4 startColor{1.0f};
    bool looping = true;
    bool playOnAwake = true;
    float emissionRate = 30.0f; // particles per second while playing
    float lifetime = 0.4f;
    float speed = 1.5f;
    float size = 0.06f;
    float gravity = 3.0f; // downward pull, units per second squared
    float core = 1.0f;    // the white-hot centre of each particle; 0 for a soft haze
    // Steps a second the particles move in, 0 for every frame: a slow haze looks the same moved
    // a few times a second, and each step it makes redraws much of the screen.
    float stepRate = 0.0f;

    static void Describe(TypeBuilder<ParticleSystem>& type) {
        type.Field("startColor", &ParticleSystem::startColor)
            .Field("looping", &ParticleSystem::looping)
            .Field("playOnAwake", &ParticleSystem::playOnAwake)
            .Field("emissionRate", &ParticleSystem::emissionRate)
            .Field("lifetime", &ParticleSystem::lifetime)
            .Field("speed", &ParticleSystem::speed)
            .Field("size", &ParticleSystem::size)
            .Field("gravity", &ParticleSystem::gravity)
            .Field("core", &ParticleSystem::core)
            .Field("stepRate", &ParticleSystem::stepRate);
    }

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        glm::vec4 color;
    };

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    std::size_t AliveCount() const { return alive_; }
    const Particle& ParticleAt(std::size_t index) const { return particles_[index]; }

protected:
    void OnEarlyCreate() override;
    void OnStep() override;

private:
    float NextRandom();

    bool playing_ = false;
    float emitted_ = 0.0f;
    float playedFor_ = 0.0f;
    float unstepped_ = 0.0f; // seconds not yet stepped, with a step rate
    std::uint32_t seed_ = 0x9e3779b9u;
    std::size_t alive_ = 0;
    std::array<Particle, kCapacity> particles_{};
};

} // namespace engine
