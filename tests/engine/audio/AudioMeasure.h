#pragma once
// Measurements of rendered sound shared by the audio tests.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SongStream.h"

namespace audio_test {

// Every sample of a clip as a device plays it: its own, or its stream's read to the end.
inline std::vector<std::int16_t> Heard(const engine::AudioClip& clip) {
    if (!clip.Score()) return {clip.Samples().begin(), clip.Samples().end()};
    std::vector<std::int16_t> samples(clip.FrameCount() * static_cast<std::size_t>(clip.Format().channels));
    engine::SongStream stream;
    stream.Start(clip.Score());
    stream.Read(samples);
    return samples;
}

// Root mean square and peak over one channel of interleaved samples, frames [first, last).
template <typename Sample>
double Rms(std::span<const Sample> samples, int channels = 2, int channel = 0, std::size_t first = 0,
           std::size_t last = SIZE_MAX) {
    last = std::min(last, samples.size() / channels);
    double sum = 0.0;
    for (std::size_t n = first; n < last; ++n)
        sum += double(samples[n * channels + channel]) * samples[n * channels + channel];
    return last > first ? std::sqrt(sum / double(last - first)) : 0.0;
}

template <typename Sample>
double Peak(std::span<const Sample> samples, int channels = 2, int channel = 0, std::size_t first = 0,
            std::size_t last = SIZE_MAX) {
    last = std::min(last, samples.size() / channels);
    double peak = 0.0;
    for (std::size_t n = first; n < last; ++n)
        peak = std::max(peak, std::abs(double(samples[n * channels + channel])));
    return peak;
}

// Sign changes of one channel over frames [first, last): twice the frequency times the length.
template <typename Sample>
int ZeroCrossings(std::span<const Sample> samples, int channels, std::size_t first, std::size_t last) {
    int crossings = 0;
    for (std::size_t n = first + 1; n < last; ++n) {
        const bool before = samples[(n - 1) * channels] >= 0;
        const bool now = samples[n * channels] >= 0;
        crossings += before != now;
    }
    return crossings;
}

} // namespace audio_test
