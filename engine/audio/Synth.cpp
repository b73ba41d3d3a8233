/*
 * Gathers tones in one interleaved stereo float buffer, then shapes that buffer and converts it to
 * 16-bit samples. A ToneGenerator renders each tone in mono, and MixTone pans it and adds it at
 * its start time. The steps on the whole mix depend on their order: the echo lengthens the mix and
 * can raise its peak, so it belongs before Normalise and FadeEdges. ToClip clamps what still lies
 * beyond -1 to 1.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/SynthMath.h"
#include "engine/audio/ToneGenerator.h"

namespace engine {

namespace synth {

// Filled once, on the first call. The loop runs to SineTableSize inclusive to fill the guard
// entry, which SineAt reads as the right-hand neighbour of the last step.
const std::array<float, SineTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, SineTableSize + 1> values{};
        for (int i = 0; i <= SineTableSize; ++i) {
            values[i] = static_cast<float>(std::sin(TwoPi * i / SineTableSize));
        }
        return values;
    }();
    return table;
}

} // namespace synth

// A rate of at least 1 keeps the divisions by it defined.
Synth::Synth(int sampleRate) : sampleRate_(std::max(sampleRate, 1)) {}

void Synth::Reserve(double seconds) {
    mix_.reserve(static_cast<std::size_t>(std::max(seconds, 0.0) * sampleRate_) * 2);
}

void Synth::AddTone(const Voice& voice, const Tone& tone, std::uint32_t seed) {
    RenderTone(voice, tone, seed, scratch_);
    MixTone(scratch_, voice, tone.start, tone.velocity);
}

void Synth::MixTone(std::span<const float> mono, const Voice& voice, double start, float velocity) {
    const std::size_t startFrame =
        static_cast<std::size_t>(std::max<std::int64_t>(0, std::llround(start * sampleRate_)));
    const std::size_t needed = (startFrame + mono.size()) * 2;
    // The mix only grows here, so tones may be added in any order and may overlap. A start before
    // 0 is moved to 0.
    if (mix_.size() < needed) mix_.resize(needed, 0.0f);
    const synth::PanGains gains = synth::Pan(voice, velocity);
    const float leftGain = gains.left;
    const float rightGain = gains.right;
    float* out = mix_.data() + startFrame * 2;
    for (std::size_t n = 0; n < mono.size(); ++n) {
        out[n * 2] += mono[n] * leftGain;
        out[n * 2 + 1] += mono[n] * rightGain;
    }
}

void Synth::RenderTone(const Voice& voice, const Tone& tone, std::uint32_t seed,
                       std::vector<float>& mono) const {
    ToneGenerator generator;
    generator.Start(voice, tone, seed, sampleRate_);
    // Sized in full beforehand, because Next writes straight into the buffer from the frame it has
    // reached.
    mono.assign(static_cast<std::size_t>(generator.Frames()), 0.0f);
    while (generator.Made() < generator.Frames())
        generator.Next(mono.data() + generator.Made());
}

void Synth::ApplyEcho(const Echo& echo) {
    const float feedback = std::clamp(echo.feedback, 0.0f, 0.9f);
    const std::size_t delay =
        static_cast<std::size_t>(std::llround(std::max(echo.delay, 0.0f) * sampleRate_));
    if (delay == 0 || feedback <= 0.0f || mix_.empty()) return;
    // With a feedback of 0.5 this gives 10 repeats, as 0.5^10 is just under 0.001, so a delay of
    // 0.1 seconds adds one second to the mix.
    const std::size_t repeats = synth::EchoRepeats(feedback);
    mix_.resize(mix_.size() + delay * repeats * 2, 0.0f);
    const float damping = echo.damping > 0.0f ? synth::OnePoleCoefficient(echo.damping, sampleRate_) : 1.0f;
    float left = 0.0f;
    float right = 0.0f;
    const std::size_t frames = FrameCount();
    // Works in place and in rising order, so the frame read a delay ago already holds its own
    // repeats and passes them on. The first `delay` frames have nothing before them and stay dry.
    for (std::size_t n = delay; n < frames; ++n) {
        // Ping-pong: each side repeats what the other side played a delay ago.
        left += damping * (mix_[(n - delay) * 2 + 1] - left);
        right += damping * (mix_[(n - delay) * 2] - right);
        mix_[n * 2] += feedback * left;
        mix_[n * 2 + 1] += feedback * right;
    }
    // Drop the stretch where the repeats have died away.
    float peak = 0.0f;
    for (float value : mix_)
        peak = std::max(peak, std::abs(value));
    const float floor = peak * 0.0005f;
    std::size_t end = mix_.size();
    while (end > 0 && std::abs(mix_[end - 1]) <= floor)
        --end;
    // Rounds up to a whole frame, so that left and right stay paired: an end of 7 keeps 8 samples.
    mix_.resize((end + 1) / 2 * 2);
}

void Synth::Normalise(float peak) {
    float loudest = 0.0f;
    for (float value : mix_)
        loudest = std::max(loudest, std::abs(value));
    if (loudest <= 0.0f) return;
    const float scale = std::clamp(peak, 0.0f, 1.0f) / loudest;
    for (float& value : mix_)
        value *= scale;
}

void Synth::FadeEdges(double seconds) {
    // Each ramp covers at most half the mix, so the two never overlap. The gain starts at 0, which
    // puts the first and last frames exactly at rest, and with a ramp of 0 the loop and its
    // division are skipped.
    const std::size_t frames = FrameCount();
    const std::size_t ramp =
        std::min(frames / 2, static_cast<std::size_t>(std::max(seconds, 0.0) * sampleRate_));
    for (std::size_t n = 0; n < ramp; ++n) {
        const float gain = static_cast<float>(n) / static_cast<float>(ramp);
        for (std::size_t c = 0; c < 2; ++c) {
            mix_[n * 2 + c] *= gain;
            mix_[(frames - 1 - n) * 2 + c] *= gain;
        }
    }
}

// The clip takes the synth's own rate, at which the mix was made, and only the channel count from
// `format`.
AudioClip Synth::ToClip(std::string name, AudioFormat format) const {
    const std::size_t frames = FrameCount();
    const int channels = std::max(format.channels, 1);
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels), 0);
    const auto convert = synth::ToSample;
    for (std::size_t n = 0; n < frames; ++n) {
        const float left = mix_[n * 2];
        const float right = mix_[n * 2 + 1];
        std::int16_t* frame = samples.data() + n * static_cast<std::size_t>(channels);
        if (channels == 1) {
            frame[0] = convert(0.5f * (left + right));
        } else {
            // Beyond stereo the extra speakers stay silent.
            frame[0] = convert(left);
            frame[1] = convert(right);
        }
    }
    return AudioClip(std::move(name), AudioFormat{sampleRate_, channels}, std::move(samples));
}

} // namespace engine
