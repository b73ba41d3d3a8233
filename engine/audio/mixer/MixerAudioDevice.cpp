#include "engine/audio/mixer/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/SongStream.h"

namespace engine {

namespace {

constexpr int SampleRate = 48000;
constexpr int ChunkSize = 1024;
constexpr int FirstChannelCount = 32;
constexpr std::size_t SilenceFrames = 1024;

bool OpenMixer(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(SampleRate, AUDIO_S16SYS, 2, ChunkSize) != 0) {
        error = std::string("SDL_mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Without a sound device node ALSA, SDL's choice after the sound servers, can only fail, and its
// failing costs about a tenth of a second of start-up; only a sound server can play then. A
// driver the player names is left alone, and the browser has no such node at all.
bool OnlySoundServersCanPlay() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    std::error_code ignored;
    return !std::getenv("SDL_AUDIODRIVER") && !std::filesystem::exists("/dev/snd", ignored);
#endif
}

} // namespace

// The chunk header lives in the slot and points into the clip's buffer, which the slot shares
// until its channel is reused: the samples outlive the sounding, and a play copies and allocates
// nothing (Mix_QuickLoad_RAW would allocate this same header on every play).
// A streamed clip's stream stays with the slot from one clip to the next, keeping its room; the
// mixer's thread reads it only while the channel plays, and says when it has come to the end.
struct MixerAudioDevice::Slot {
    std::uint32_t generation = 0;
    float volume = 0.0f;
    Mix_Chunk chunk{};
    std::shared_ptr<const std::vector<std::int16_t>> buffer;
    std::shared_ptr<const SongScore> score;
    std::unique_ptr<SongStream> stream;
    std::atomic<bool> streamEnded{false};
};

void MixerAudioDevice::StreamInto(int, void* samples, int bytes, void* data) {
    auto* slot = static_cast<Slot*>(data);
    slot->stream->Read(std::span(static_cast<std::int16_t*>(samples), static_cast<std::size_t>(bytes) / 2));
    if (slot->stream->Ended()) slot->streamEnded.store(true, std::memory_order_release);
}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error) {
    const bool serversOnly = OnlySoundServersCanPlay();
    if (serversOnly) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio", SDL_HINT_OVERRIDE);
    const bool openedFirst = OpenMixer(error);
    if (serversOnly) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!openedFirst) {
        // No sound card: the default driver fails to open and naming a list of drivers does not
        // help, but the dummy driver always can.
        std::string first = error;
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool opened = OpenMixer(error);
        // The driver is chosen at initialisation; a later device tries the usual one again.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!opened) {
            error = first + "; with the dummy driver: " + error;
            return nullptr;
        }
    }
    int frequency = 0;
    int channels = 0;
    Uint16 sampleFormat = 0;
    if (Mix_QuerySpec(&frequency, &sampleFormat, &channels) == 0 || sampleFormat != AUDIO_S16SYS) {
        error = "SDL_mixer opened an output that is not signed 16-bit";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    std::unique_ptr<MixerAudioDevice> device(
        new MixerAudioDevice(AudioFormat{frequency, channels}, driver ? driver : ""));
    device->Grow();
    device->silence_.assign(SilenceFrames * static_cast<std::size_t>(channels), 0);
    device->limiter_ = std::make_unique<MixLimiter>(frequency);
    Mix_SetPostMix(
        [](void* limiter, Uint8* stream, int bytes) {
            static_cast<MixLimiter*>(limiter)->Process(
                std::span(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 2), 2);
        },
        device->limiter_.get());
    return device;
}

MixerAudioDevice::MixerAudioDevice(AudioFormat format, std::string driver)
    : format_(format), driver_(std::move(driver)) {}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::Grow() {
    const std::size_t count = slots_.empty() ? FirstChannelCount : slots_.size() * 2;
    Mix_AllocateChannels(static_cast<int>(count));
    while (slots_.size() < count)
        slots_.push_back(std::make_unique<Slot>());
}

int MixerAudioDevice::MixerVolume(float volume) const {
    return static_cast<int>(std::lround(volume * limiter_->Headroom() * MIX_MAX_VOLUME));
}

PlayHandle MixerAudioDevice::Play(const AudioClip& clip, float volume) {
    if (clip.Empty() || clip.Format() != format_) return {};
    std::size_t index = slots_.size();
    // A streamed clip goes to a free channel that has streamed before, whose stream has the room
    // already, so that a run makes only as many streams as it ever plays at once. A channel whose
    // stream has ended is free, though it still plays out its last loop of silence.
    if (clip.Score()) {
        for (std::size_t candidate = 0; candidate < slots_.size() && index == slots_.size(); ++candidate) {
            const Slot& slot = *slots_[candidate];
            if (slot.stream && (Mix_Playing(static_cast<int>(candidate)) == 0 ||
                                slot.streamEnded.load(std::memory_order_acquire)))
                index = candidate;
        }
    }
    for (std::size_t tried = 0; tried < slots_.size() && index == slots_.size(); ++tried) {
        const std::size_t candidate = (next_ + tried) % slots_.size();
        if (Mix_Playing(static_cast<int>(candidate)) == 0) index = candidate;
    }
    if (index == slots_.size()) Grow();
    next_ = (index + 1) % slots_.size();

    const int channel = static_cast<int>(index);
    // Halting takes the mixer's lock, so after it the mixer no longer reads the old chunk or
    // stream, and the channel's effect is gone.
    Mix_HaltChannel(channel);
    Slot& slot = *slots_[index];
    slot.buffer = clip.Buffer();
    slot.score = clip.Score();
    int loops = 0;
    slot.chunk.allocated = 0;
    if (slot.score) {
        if (!slot.stream) slot.stream = std::make_unique<SongStream>();
        slot.stream->Start(slot.score);
        slot.streamEnded.store(false, std::memory_order_relaxed);
        slot.chunk.abuf = reinterpret_cast<Uint8*>(silence_.data());
        slot.chunk.alen = static_cast<Uint32>(silence_.size() * sizeof(std::int16_t));
        loops = static_cast<int>((clip.FrameCount() + SilenceFrames - 1) / SilenceFrames) - 1;
        Mix_RegisterEffect(channel, StreamInto, nullptr, &slot);
    } else {
        slot.chunk.abuf = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(slot.buffer->data()));
        slot.chunk.alen = static_cast<Uint32>(slot.buffer->size() * sizeof(std::int16_t));
    }
    slot.chunk.volume = MIX_MAX_VOLUME;
    ++slot.generation;
    if (slot.generation == 0) ++slot.generation;
    slot.volume = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(channel, MixerVolume(slot.volume));
    if (Mix_PlayChannel(channel, &slot.chunk, loops) != channel) {
        Mix_UnregisterAllEffects(channel);
        slot.buffer.reset();
        slot.score.reset();
        return {};
    }
    return PlayHandle{static_cast<std::uint32_t>(index), slot.generation};
}

bool MixerAudioDevice::Live(PlayHandle handle) const {
    if (!handle.Valid() || handle.slot >= slots_.size()) return false;
    const Slot& slot = *slots_[handle.slot];
    // A stream's channel plays out the rest of its last loop of silence after the stream's end.
    return slot.generation == handle.generation && Mix_Playing(static_cast<int>(handle.slot)) != 0 &&
           !(slot.score && slot.streamEnded.load(std::memory_order_acquire));
}

bool MixerAudioDevice::IsPlaying(PlayHandle handle) const {
    return Live(handle);
}

void MixerAudioDevice::Stop(PlayHandle handle) {
    if (!Live(handle)) return;
    Mix_HaltChannel(static_cast<int>(handle.slot));
    Slot& slot = *slots_[handle.slot];
    ++slot.generation;
    if (slot.generation == 0) ++slot.generation;
    slot.buffer.reset();
    slot.score.reset();
}

void MixerAudioDevice::SetVolume(PlayHandle handle, float volume) {
    if (!Live(handle)) return;
    Slot& slot = *slots_[handle.slot];
    slot.volume = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(static_cast<int>(handle.slot), MixerVolume(slot.volume));
}

float MixerAudioDevice::Volume(PlayHandle handle) const {
    return Live(handle) ? slots_[handle.slot]->volume : 0.0f;
}

// The whole output stops, so that a paused game costs no mixing either.
void MixerAudioDevice::SetPaused(bool paused) {
    SDL_PauseAudio(paused ? 1 : 0);
}

} // namespace engine
