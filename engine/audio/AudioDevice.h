#pragma once
// Where clips are heard. A play returns a handle that names one sounding; the handle goes stale
// when that sounding ends or is stopped, so an old handle never reaches a later sound that
// happens to use the same channel.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

struct PlayHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0; // 0: no sound

    bool Valid() const { return generation != 0; }
    bool operator==(const PlayHandle&) const = default;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // The format that clips must be made in to be played here.
    virtual AudioFormat Format() const = 0;
    // Starts the clip once at `volume` (0..1). An empty clip, or one in another format, plays
    // nothing and yields an invalid handle.
    virtual PlayHandle Play(const AudioClip& clip, float volume) = 0;
    virtual bool IsPlaying(PlayHandle handle) const = 0;
    virtual void Stop(PlayHandle handle) = 0;
    virtual void SetVolume(PlayHandle handle, float volume) = 0;
    // The volume of a sounding, 0 once it is over.
    virtual float Volume(PlayHandle handle) const = 0;
    // Game time has moved on by `seconds`; a device that plays in real time ignores it.
    virtual void Advance(double seconds) = 0;
    // Holds every sounding where it is (the window lost the focus) or lets them go on; a device
    // with nothing to hold ignores it.
    virtual void SetPaused(bool paused) { (void)paused; }
};

} // namespace engine
