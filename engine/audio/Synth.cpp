#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
// Shortest attack and release: anything quicker is heard as a click.
constexpr double MinAttack = 0.001;
constexpr double MinRelease = 0.005;
// Steepness of the exponential decay and release curves, bent so that they end exactly at zero.
constexpr float CurveK = 5.0f;
const float CurveEnd = std::exp(-CurveK);
// Frames worked on together; filter cut-offs that sweep are updated once per block.
constexpr int FilterUpdateFrames = 64;

constexpr int SineTableSize = 4096;

// A sine table with one guard entry, for lookups that interpolate between neighbours.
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

// std::floor is a library call on the baseline x86-64 target; this is the hot path of every tone.
float Wrap(float phase) {
    float whole = static_cast<float>(static_cast<int>(phase));
    if (whole > phase) whole -= 1.0f;
    return phase - whole;
}

// Phases advance by less than one cycle per sample, so one subtraction keeps them in [0, 1).
float Advance(float phase, float step) {
    phase += step;
    return phase >= 1.0f ? phase - 1.0f : phase;
}

float SineAt(const std::array<float, SineTableSize + 1>& table, float phase) {
    float position = phase * SineTableSize;
    int index = static_cast<int>(position);
    float fraction = position - static_cast<float>(index);
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

// Smooths the step of a saw or square across one sample so that its overtones do not fold back
// as a metallic whine.
float PolyBlep(float phase, float step) {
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

float OnePoleCoefficient(float cutoff, int sampleRate) {
    float limited = std::min(cutoff, 0.45f * static_cast<float>(sampleRate));
    return 1.0f - static_cast<float>(std::exp(-TwoPi * limited / sampleRate));
}

struct OscillatorState {
    float phase = 0.0f;
    float modulatorPhase = 0.0f;
    float index = 0.0f;
    float indexFalloff = 1.0f;
    float frequencyFactor = 1.0f;
};

} // namespace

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
    if (mix_.size() < needed) mix_.resize(needed, 0.0f);
    // Equal-power panning: a voice keeps its loudness as it moves across.
    const float angle =
        static_cast<float>((std::clamp(voice.pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi / 4.0);
    const float amplitude = voice.volume * velocity;
    const float leftGain = std::cos(angle) * amplitude;
    const float rightGain = std::sin(angle) * amplitude;
    float* out = mix_.data() + startFrame * 2;
    for (std::size_t n = 0; n < mono.size(); ++n) {
        out[n * 2] += mono[n] * leftGain;
        out[n * 2 + 1] += mono[n] * rightGain;
    }
}

void Synth::RenderTone(const Voice& voice, const Tone& tone, std::uint32_t seed,
                       std::vector<float>& mono) const {
    const auto& sine = SineTable();
    const double rate = sampleRate_;
    const float inverseRate = static_cast<float>(1.0 / rate);
    const Envelope& envelope = voice.envelope;

    const std::int64_t attackFrames =
        std::max<std::int64_t>(1, std::llround(std::max<double>(envelope.attack, MinAttack) * rate));
    const std::int64_t decayFrames = std::max<std::int64_t>(1, std::llround(envelope.decay * rate));
    const std::int64_t releaseFrames =
        std::max<std::int64_t>(1, std::llround(std::max<double>(envelope.release, MinRelease) * rate));
    std::int64_t gateFrames = std::max<std::int64_t>(0, std::llround(tone.length * rate));
    const float sustain = std::clamp(envelope.sustain, 0.0f, 1.0f);
    if (sustain <= 0.0f) {
        // Nothing sounds once the decay has run out: no need to hold the gate open longer.
        gateFrames = std::min(gateFrames, attackFrames + decayFrames);
    }
    const std::int64_t totalFrames = gateFrames + releaseFrames;
    mono.assign(static_cast<std::size_t>(totalFrames), 0.0f);

    const float decayStep = std::exp(-CurveK / static_cast<float>(decayFrames));
    const float releaseStep = std::exp(-CurveK / static_cast<float>(releaseFrames));

    std::vector<OscillatorState> states(voice.oscillators.size());
    for (std::size_t i = 0; i < states.size(); ++i) {
        const Oscillator& oscillator = voice.oscillators[i];
        states[i].frequencyFactor =
            oscillator.ratio * std::exp2(oscillator.detuneCents / 1200.0f) * inverseRate;
        states[i].index = oscillator.fmIndex / static_cast<float>(TwoPi);
        states[i].indexFalloff = oscillator.fmDecay > 0.0f
                                     ? std::exp(-1.0f / (oscillator.fmDecay * static_cast<float>(rate)))
                                     : 1.0f;
    }

    // The pitch sweep runs as a per-sample ratio (exponential) or increment (linear).
    const bool sweeping = tone.frequencyEnd > 0.0f && tone.frequencyEnd != tone.frequency;
    const double sweepSeconds = tone.sweepTime > 0.0f ? tone.sweepTime : std::max(tone.length, 1.0 / rate);
    const std::int64_t sweepFrames =
        sweeping ? std::max<std::int64_t>(1, std::llround(sweepSeconds * rate)) : 0;
    const double sweepRatio =
        sweeping ? std::pow(static_cast<double>(tone.frequencyEnd) / tone.frequency, 1.0 / sweepFrames) : 1.0;
    const double sweepIncrement =
        sweeping ? (static_cast<double>(tone.frequencyEnd) - tone.frequency) / sweepFrames : 0.0;
    double frequency = tone.frequency;

    const bool lowPassing = voice.lowPass > 0.0f;
    const float lowPassEnd = voice.lowPassEnd > 0.0f ? voice.lowPassEnd : voice.lowPass;
    const int poles = std::clamp(voice.lowPassPoles, 1, 4);
    const float highPassCoefficient =
        voice.highPass > 0.0f ? OnePoleCoefficient(voice.highPass, sampleRate_) : 0.0f;
    const double gateSeconds = std::max(static_cast<double>(gateFrames) / rate, 1.0 / rate);
    const float vibratoStep = static_cast<float>(voice.vibratoRate / rate);
    // For the few tens of cents that a vibrato swings, 2^(c/1200) is 1 + c ln2 / 1200 to within a
    // fraction of a cent, without a power per sample.
    const float vibratoScale = voice.vibratoDepth / 1200.0f * std::numbers::ln2_v<float>;

    std::array<float, 4> lowPassState{};
    float highPassState = 0.0f;
    float vibratoPhase = 0.0f;
    std::uint32_t noise = seed * 2654435761u + 0x9E3779B9u;
    if (noise == 0) noise = 1;

    float level = 0.0f;
    float curve = 1.0f;
    float releaseLevel = 0.0f;

    // Work in blocks: the envelope and pitch are laid out first, then each oscillator runs its own
    // tight loop over the block, with no switch per sample.
    std::array<float, FilterUpdateFrames> levels{};
    std::array<float, FilterUpdateFrames> frequencies{};
    std::array<float, FilterUpdateFrames> block{};
    for (std::int64_t first = 0; first < totalFrames; first += FilterUpdateFrames) {
        const int count = static_cast<int>(std::min<std::int64_t>(FilterUpdateFrames, totalFrames - first));
        for (int i = 0; i < count; ++i) {
            const std::int64_t n = first + i;
            if (n < gateFrames) {
                if (n < attackFrames) {
                    level = static_cast<float>(n) / static_cast<float>(attackFrames);
                } else {
                    curve *= decayStep;
                    level =
                        sustain + (1.0f - sustain) * std::max((curve - CurveEnd) / (1.0f - CurveEnd), 0.0f);
                }
            } else {
                if (n == gateFrames) {
                    releaseLevel = level;
                    curve = 1.0f;
                }
                curve *= releaseStep;
                level = releaseLevel * std::max((curve - CurveEnd) / (1.0f - CurveEnd), 0.0f);
            }
            levels[i] = level;
            float now = static_cast<float>(frequency);
            if (sweeping && n < sweepFrames) {
                frequency =
                    tone.sweep == Sweep::Exponential ? frequency * sweepRatio : frequency + sweepIncrement;
            }
            if (vibratoScale != 0.0f) {
                now *= 1.0f + vibratoScale * SineAt(sine, vibratoPhase);
                vibratoPhase = Advance(vibratoPhase, vibratoStep);
            }
            frequencies[i] = now;
            block[i] = 0.0f;
        }

        for (std::size_t o = 0; o < states.size(); ++o) {
            const Oscillator& oscillator = voice.oscillators[o];
            OscillatorState& state = states[o];
            const float factor = state.frequencyFactor;
            const float volume = oscillator.volume;
            float phase = state.phase;
            switch (oscillator.wave) {
            case Wave::Sine:
                if (oscillator.fmIndex != 0.0f) {
                    for (int i = 0; i < count; ++i) {
                        const float step = std::min(frequencies[i] * factor, 0.49f);
                        const float modulation = SineAt(sine, state.modulatorPhase) * state.index;
                        state.modulatorPhase = Wrap(state.modulatorPhase + step * oscillator.fmRatio);
                        state.index *= state.indexFalloff;
                        block[i] += volume * SineAt(sine, Wrap(phase + modulation));
                        phase = Advance(phase, step);
                    }
                } else {
                    for (int i = 0; i < count; ++i) {
                        block[i] += volume * SineAt(sine, phase);
                        phase = Advance(phase, std::min(frequencies[i] * factor, 0.49f));
                    }
                }
                break;
            case Wave::Square: {
                const float duty = std::clamp(oscillator.duty, 0.05f, 0.95f);
                for (int i = 0; i < count; ++i) {
                    const float step = std::min(frequencies[i] * factor, 0.49f);
                    float value = phase < duty ? 1.0f : -1.0f;
                    value += PolyBlep(phase, step);
                    value -= PolyBlep(Advance(phase, 1.0f - duty), step);
                    block[i] += volume * value;
                    phase = Advance(phase, step);
                }
                break;
            }
            case Wave::Saw:
                for (int i = 0; i < count; ++i) {
                    const float step = std::min(frequencies[i] * factor, 0.49f);
                    block[i] += volume * (2.0f * phase - 1.0f - PolyBlep(phase, step));
                    phase = Advance(phase, step);
                }
                break;
            case Wave::Triangle:
                for (int i = 0; i < count; ++i) {
                    block[i] += volume * (1.0f - 4.0f * std::abs(Advance(phase, 0.75f) - 0.5f));
                    phase = Advance(phase, std::min(frequencies[i] * factor, 0.49f));
                }
                break;
            case Wave::Noise:
                for (int i = 0; i < count; ++i) {
                    noise ^= noise << 13;
                    noise ^= noise >> 17;
                    noise ^= noise << 5;
                    block[i] += volume * (static_cast<float>(noise) / 2147483648.0f - 1.0f);
                }
                break;
            }
            state.phase = phase;
        }

        float lowPassCoefficient = 1.0f;
        if (lowPassing) {
            const float x =
                static_cast<float>(std::min(static_cast<double>(first) / rate / gateSeconds, 1.0));
            const float cutoff = voice.lowPass == lowPassEnd
                                     ? voice.lowPass
                                     : voice.lowPass * std::pow(lowPassEnd / voice.lowPass, x);
            lowPassCoefficient = OnePoleCoefficient(cutoff, sampleRate_);
        }
        float* frame = mono.data() + first;
        for (int i = 0; i < count; ++i) {
            float sample = block[i] * levels[i];
            if (lowPassing) {
                for (int p = 0; p < poles; ++p) {
                    lowPassState[p] += lowPassCoefficient * (sample - lowPassState[p]);
                    sample = lowPassState[p];
                }
            }
            if (highPassCoefficient > 0.0f) {
                highPassState += highPassCoefficient * (sample - highPassState);
                sample -= highPassState;
            }
            frame[i] = sample;
        }
    }
}

void Synth::ApplyEcho(const Echo& echo) {
    const float feedback = std::clamp(echo.feedback, 0.0f, 0.9f);
    const std::size_t delay =
        static_cast<std::size_t>(std::llround(std::max(echo.delay, 0.0f) * sampleRate_));
    if (delay == 0 || feedback <= 0.0f || mix_.empty()) return;
    // Repeats until they have fallen by 60 dB.
    const auto repeats = static_cast<std::size_t>(std::ceil(std::log(0.001f) / std::log(feedback)));
    mix_.resize(mix_.size() + delay * repeats * 2, 0.0f);
    const float damping = echo.damping > 0.0f ? OnePoleCoefficient(echo.damping, sampleRate_) : 1.0f;
    float left = 0.0f;
    float right = 0.0f;
    const std::size_t frames = FrameCount();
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

AudioClip Synth::ToClip(std::string name, AudioFormat format) const {
    const std::size_t frames = FrameCount();
    const int channels = std::max(format.channels, 1);
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels), 0);
    // Rounds half away from zero without a library call per sample.
    auto convert = [](float value) {
        const float scaled = std::clamp(value, -1.0f, 1.0f) * 32767.0f;
        return static_cast<std::int16_t>(scaled + (scaled >= 0.0f ? 0.5f : -0.5f));
    };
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
