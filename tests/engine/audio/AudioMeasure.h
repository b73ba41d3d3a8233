#pragma once
// Measurements of rendered sound shared by the audio tests.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

namespace audio_test {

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
