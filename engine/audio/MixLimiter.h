#pragma once
// Keeps a mix of many sounds below a ceiling. Each sound goes into the mix scaled by `headroom`,
// so that several at once do not saturate the 16-bit sum; the limiter then brings the sum back up
// by 1 / headroom, turning its gain down at once where a peak would pass the ceiling and back up
// gently after it. One sound alone comes out as loud as it was made.
#include <cstdint>
#include <span>

namespace engine {

class MixLimiter {
public:
    static constexpr float kCeiling = 0.891f; // -1 dBFS

    MixLimiter(int sampleRate, float headroom = 0.25f, float releaseSeconds = 0.1f);

    float Headroom() const { return headroom_; }
    // In place, on interleaved samples of `channels` channels, linked across channels.
    void Process(std::span<std::int16_t> samples, int channels);

private:
    float headroom_;
    float release_; // the share of the way back to full gain made per frame
    float gain_ = 1.0f;
};

} // namespace engine
