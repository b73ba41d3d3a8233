#pragma once
// The headless device: plays nothing, but a clip counts as playing for exactly its duration of
// game time, as told by Advance, so that game logic that waits for sounds runs the same way.
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice final : public AudioDevice {
public:
    explicit SilentAudioDevice(AudioFormat format = {}) : format_(format) {}

    AudioFormat Format() const override { return format_; }
    PlayHandle Play(const AudioClip& clip, float volume) override;
    bool IsPlaying(PlayHandle handle) const override;
    void Stop(PlayHandle handle) override;
    void SetVolume(PlayHandle handle, float volume) override;
    float Volume(PlayHandle handle) const override;
    void Advance(double seconds) override;

private:
    struct Slot {
        std::uint32_t generation = 0;
        double remaining = 0.0;
        float volume = 0.0f;
    };
    const Slot* Live(PlayHandle handle) const;

    AudioFormat format_;
    std::vector<Slot> slots_;
};

} // namespace engine
