/*
 * Forwards a component's calls to the device of the world's audio system, looked up anew each
 * time, and remembers the handle of the latest sounding.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

AudioDevice* AudioSource::Device() const {
    auto* audio = GetWorld().GetService<AudioSystem>();
    return audio ? &audio->Device() : nullptr;
}

void AudioSource::OnEarlyCreate() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    AudioDevice* device = Device();
    if (!device || !clip) return;
    // Keeps a source to one sounding: the handle is overwritten next, and the earlier sound could
    // then no longer be stopped from here.
    device->Stop(playing_);
    playing_ = device->Play(*clip.clip, volume);
}

void AudioSource::Stop() {
    if (AudioDevice* device = Device()) device->Stop(playing_);
    playing_ = {};
}

bool AudioSource::IsPlaying() const {
    AudioDevice* device = Device();
    return device && device->IsPlaying(playing_);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    if (AudioDevice* device = Device()) device->SetVolume(playing_, value);
}

} // namespace engine
