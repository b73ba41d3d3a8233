/*
 * Registers itself as the world's service and frame system for as long as it lives, and passes
 * each frame's delta time to the device.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem(World& world, AudioDevice& device) : world_(world), device_(device) {
    world_.SetService<AudioSystem>(this);
    world_.AddSystem(*this);
}

AudioSystem::~AudioSystem() {
    world_.RemoveSystem(*this);
    world_.SetService<AudioSystem>(nullptr);
}

void AudioSystem::InputPhase(World& world) {
    device_.Advance(world.DeltaTime());
}

} // namespace engine
