#pragma once
// The small pieces of arithmetic that the synthesiser, its tones and the streamed songs share, so
// that a sample comes out of each of them bit for bit alike.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/audio/Synth.h"

namespace engine::synth {

constexpr double TwoPi = 2.0 * std::numbers::pi;
constexpr int SineTableSize = 4096;

// A sine table with one guard entry, for lookups that interpolate between neighbours.
const std::array<float, SineTableSize + 1>& SineTable();

// std::floor is a library call on the baseline x86-64 target; this is the hot path of every tone.
inline float Wrap(float phase) {
    float whole = static_cast<float>(static_cast<int>(phase));
    if (whole > phase) whole -= 1.0f;
    return phase - whole;
}

// Phases advance by less than one cycle per sample, so one subtraction keeps them in [0, 1).
inline float Advance(float phase, float step) {
    phase += step;
    return phase >= 1.0f ? phase - 1.0f : phase;
}

inline float SineAt(const std::array<float, SineTableSize + 1>& table, float phase) {
    float position = phase * SineTableSize;
    int index = static_cast<int>(position);
    float fraction = position - static_cast<float>(index);
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

// Smooths the step of a saw or square across one sample so that its overtones do not fold back
// as a metallic whine.
inline float PolyBlep(float phase, float step) {
    if (phase < step) {
        float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - step) {
        float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

inline float OnePoleCoefficient(float cutoff, int sampleRate) {
    float limited = std::min(cutoff, 0.45f * static_cast<float>(sampleRate));
    return 1.0f - static_cast<float>(std::exp(-TwoPi * limited / sampleRate));
}

// Equal-power panning: a voice keeps its loudness as it moves across.
struct PanGains {
    float left = 0.0f;
    float right = 0.0f;
};
inline PanGains Pan(const Voice& voice, float velocity) {
    const float angle =
        static_cast<float>((std::clamp(voice.pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi / 4.0);
    const float amplitude = voice.volume * velocity;
    return {std::cos(angle) * amplitude, std::sin(angle) * amplitude};
}

// Rounds half away from zero without a library call per sample.
inline std::int16_t ToSample(float value) {
    const float scaled = std::clamp(value, -1.0f, 1.0f) * 32767.0f;
    return static_cast<std::int16_t>(scaled + (scaled >= 0.0f ? 0.5f : -0.5f));
}

// The echo's repeats feed back until they have fallen by 60 dB.
inline std::size_t EchoRepeats(float feedback) {
    return static_cast<std::size_t>(std::ceil(std::log(0.001f) / std::log(feedback)));
}

} // namespace engine::synth
