/*
 * Scales a mix up frame by frame under one gain that drops at once and recovers slowly; the gain
 * carries over between calls, so consecutive blocks join smoothly.
 */
#include "engine/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

MixLimiter::MixLimiter(int sampleRate, float headroom, float releaseSeconds)
    : headroom_(std::clamp(headroom, 0.01f, 1.0f)),
      release_(1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 1e-4f) * static_cast<float>(sampleRate)))) {}

void MixLimiter::Process(std::span<std::int16_t> samples, int channels) {
    if (channels <= 0) return;
    constexpr float kFull = 32768.0f;
    const float makeup = 1.0f / headroom_;
    for (std::size_t frame = 0; frame + channels <= samples.size(); frame += channels) {
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak, std::abs(static_cast<float>(samples[frame + c])) / kFull * makeup);
        gain_ += (1.0f - gain_) * release_;
        // Tested after the recovery step, so that this very frame obeys the ceiling. With headroom
        // 0.25 a sample of 16384 has peak 2, the gain falls to 0.4455 and about 29196 comes out.
        if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
        for (int c = 0; c < channels; ++c) {
            const float out = static_cast<float>(samples[frame + c]) * makeup * gain_;
            samples[frame + c] = static_cast<std::int16_t>(std::clamp(std::lround(out), -32768L, 32767L));
        }
    }
}

} // namespace engine
