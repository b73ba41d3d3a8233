#pragma once
// Gives audio sources the device to play on and moves the device's clock on with the game's, so
// that a silent device's "playing" lasts as long as the clip.
#include "engine/audio/AudioDevice.h"
#include "engine/core/FrameSystem.h"

namespace engine {

class AudioSystem : public FrameSystem {
public:
    AudioSystem(World& world, AudioDevice& device);
    ~AudioSystem() override;

    AudioDevice& Device() { return device_; }
    void InputPhase(World& world) override;

private:
    World& world_;
    AudioDevice& device_;
};

} // namespace engine
