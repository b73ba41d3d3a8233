/*
 * Stands in for a real device by counting down the remaining seconds of each sounding in a list of
 * slots. Play takes a finished slot or adds one, Advance runs the time down, and the calls that
 * take a handle go through Live, which rejects stale ones.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>

namespace engine {

namespace {

// Game time is summed from frame durations; this much rounding must not keep a clip alive.
constexpr double TimeTolerance = 1e-9;

} // namespace

PlayHandle SilentAudioDevice::Play(const AudioClip& clip, float volume) {
    if (clip.Empty() || clip.Format() != format_) return {};
    auto slot = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.remaining <= 0.0; });
    if (slot == slots_.end()) {
        slots_.emplace_back();
        slot = slots_.end() - 1;
    }
    // A new generation makes every earlier handle to this slot stale.
    ++slot->generation;
    // After wrapping round, 0 is skipped because it marks a handle without a sound.
    if (slot->generation == 0) ++slot->generation;
    slot->remaining = clip.Duration();
    slot->volume = std::clamp(volume, 0.0f, 1.0f);
    return PlayHandle{static_cast<std::uint32_t>(slot - slots_.begin()), slot->generation};
}

// The pointer leads into slots_, so it must not be kept across a Play, which may grow the vector.
const SilentAudioDevice::Slot* SilentAudioDevice::Live(PlayHandle handle) const {
    if (!handle.Valid() || handle.slot >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.slot];
    return slot.generation == handle.generation && slot.remaining > 0.0 ? &slot : nullptr;
}

bool SilentAudioDevice::IsPlaying(PlayHandle handle) const {
    return Live(handle) != nullptr;
}

void SilentAudioDevice::Stop(PlayHandle handle) {
    if (Live(handle)) slots_[handle.slot].remaining = 0.0;
}

void SilentAudioDevice::SetVolume(PlayHandle handle, float volume) {
    if (Live(handle)) slots_[handle.slot].volume = std::clamp(volume, 0.0f, 1.0f);
}

float SilentAudioDevice::Volume(PlayHandle handle) const {
    const Slot* slot = Live(handle);
    return slot ? slot->volume : 0.0f;
}

void SilentAudioDevice::Advance(double seconds) {
    for (Slot& slot : slots_) {
        if (slot.remaining <= 0.0) continue;
        slot.remaining -= seconds;
        if (slot.remaining <= TimeTolerance) slot.remaining = 0.0;
    }
}

} // namespace engine
