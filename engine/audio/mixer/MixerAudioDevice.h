#pragma once
// The device that is heard: SDL2_mixer, one mixer channel per sounding. On a machine without a
// sound card it falls back to SDL's dummy driver, which keeps real-time pace without output.
// The mixer is process-wide, so at most one of these may be open at a time. Its channels are
// mixed with headroom and the sum passes a limiter, so that many sounds at once stay below -1 dBFS.
// A streamed clip plays on a channel like any other: the channel loops a short silence for the
// clip's length and an effect of the channel writes the stream's samples over it, on the mixer's
// own thread, so that the music is made as it is heard and volume, stop and pause act at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixLimiter.h"

namespace engine {

class MixerAudioDevice final : public AudioDevice {
public:
    // Opens the audio output; nullptr with `error` set when even the dummy driver fails.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& error);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    AudioFormat Format() const override { return format_; }
    PlayHandle Play(const AudioClip& clip, float volume) override;
    bool IsPlaying(PlayHandle handle) const override;
    void Stop(PlayHandle handle) override;
    void SetVolume(PlayHandle handle, float volume) override;
    float Volume(PlayHandle handle) const override;
    void Advance(double) override {}
    void SetPaused(bool paused) override;

    // The SDL audio driver in use ("pulseaudio", "disk", "dummy", ...).
    const std::string& Driver() const { return driver_; }

private:
    struct Slot;
    // The effect of a streaming channel: the stream's next samples over the silence it plays.
    static void StreamInto(int channel, void* samples, int bytes, void* slot);

    explicit MixerAudioDevice(AudioFormat format, std::string driver);
    bool Live(PlayHandle handle) const;
    void Grow();
    int MixerVolume(float volume) const; // of a channel, with the limiter's headroom

    AudioFormat format_;
    std::string driver_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<std::int16_t> silence_; // what a streaming channel loops
    std::size_t next_ = 0;
    std::unique_ptr<MixLimiter> limiter_;
};

} // namespace engine
