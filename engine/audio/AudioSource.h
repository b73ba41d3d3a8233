#pragma once
// Plays a clip at a volume on the world's audio device. Without a device (no audio system) it
// plays nothing and is never playing.
#include <string_view>

#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneObject.h"

namespace engine {

class AudioSource : public Component {
public:
    static constexpr std::string_view kTypeName = "AudioSource";
    AudioClipRef clip;
    float volume = 1.0f;
    bool playOnAwake = false;

    static void Describe(TypeBuilder<AudioSource>& type) {
        type.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("playOnAwake", &AudioSource::playOnAwake);
    }

    AudioSource() = default;
    AudioSource(const AudioSource& other)
        : Component(other), clip(other.clip), volume(other.volume), playOnAwake(other.playOnAwake) {}

    void Play();
    void Stop();
    bool IsPlaying() const;
    // Changes the volume of what is playing too.
    void SetVolume(float value);

protected:
    void OnEarlyCreate() override;
    void OnDestroyed() override { Stop(); }

private:
    AudioDevice* Device() const;
    PlayHandle playing_;
};

} // namespace engine
