/*
 * Renders one tone in mono, block by block. Start turns seconds and hertz into frame counts and
 * per-sample steps, and each Next then lays out envelope and pitch, adds up the oscillators and
 * filters the sum. Phases, envelope, sweep, filters and noise carry over from one call to the
 * next, so blocks join without a seam. The voice is kept by pointer: it must outlive the
 * rendering, and its oscillators must not change in number meanwhile. Its volume and pan are not
 * applied here.
 */
#include "engine/audio/ToneGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/SynthMath.h"

namespace engine {

namespace {

// Shortest attack and release: anything quicker is heard as a click.
constexpr double MinAttack = 0.001;
constexpr double MinRelease = 0.005;
// Steepness of the exponential decay and release curves, bent so that they end exactly at zero.
constexpr float CurveK = 5.0f;
// The bare curve stops at e^-5, about 0.0067. Subtracting that and dividing by 1 - 0.0067 makes it
// run from 1 to exactly 0.
const float CurveEnd = std::exp(-CurveK);

// Lengths in frames. Attack, decay and release are at least 1 because they are used as divisors;
// the gate may be 0.
struct EnvelopeFrames {
    std::int64_t attack = 1;
    std::int64_t decay = 1;
    std::int64_t release = 1;
    std::int64_t gate = 0;
    float sustain = 1.0f;
};

// At 48000 Hz the default envelope gives 240 frames of attack, 4800 of decay and 2400 of release.
// With a sustain of 0, an attack of 0.004 and a decay of 0.12 seconds, the gate is cut to at most
// 192 + 5760 = 5952 frames.
EnvelopeFrames FramesFor(const Envelope& envelope, double length, double rate) {
    EnvelopeFrames frames;
    frames.attack =
        std::max<std::int64_t>(1, std::llround(std::max<double>(envelope.attack, MinAttack) * rate));
    frames.decay = std::max<std::int64_t>(1, std::llround(envelope.decay * rate));
    frames.release =
        std::max<std::int64_t>(1, std::llround(std::max<double>(envelope.release, MinRelease) * rate));
    frames.gate = std::max<std::int64_t>(0, std::llround(length * rate));
    frames.sustain = std::clamp(envelope.sustain, 0.0f, 1.0f);
    // Nothing sounds once the decay has run out: no need to hold the gate open longer.
    if (frames.sustain <= 0.0f) frames.gate = std::min(frames.gate, frames.attack + frames.decay);
    return frames;
}

} // namespace

// Uses the same rounding and limits as Start, so the count agrees with what a started generator
// will make.
std::int64_t ToneGenerator::FramesOf(const Voice& voice, double length, int sampleRate) {
    const EnvelopeFrames frames = FramesFor(voice.envelope, length, std::max(sampleRate, 1));
    return frames.gate + frames.release;
}

void ToneGenerator::Start(const Voice& voice, const Tone& tone, std::uint32_t seed, int sampleRate) {
    voice_ = &voice;
    sampleRate_ = std::max(sampleRate, 1);
    rate_ = sampleRate_;
    const double rate = rate_;
    const float inverseRate = static_cast<float>(1.0 / rate);
    const EnvelopeFrames frames = FramesFor(voice.envelope, tone.length, rate);
    attackFrames_ = frames.attack;
    gateFrames_ = frames.gate;
    totalFrames_ = frames.gate + frames.release;
    sustain_ = frames.sustain;
    // Multiplying by this step once per frame brings the curve from 1 to e^-5 in exactly the
    // frames of the phase, which is where the rescaled level reaches 0.
    decayStep_ = std::exp(-CurveK / static_cast<float>(frames.decay));
    releaseStep_ = std::exp(-CurveK / static_cast<float>(frames.release));
    first_ = 0;

    states_.assign(voice.oscillators.size(), OscillatorState{});
    for (std::size_t i = 0; i < states_.size(); ++i) {
        const Oscillator& oscillator = voice.oscillators[i];
        // Cycles per sample for each hertz of the tone, worked out once. At 48000 Hz a 440 Hz tone
        // with ratio 1 steps by about 0.0092 cycles, and a detune of 1200 cents doubles that.
        states_[i].frequencyFactor =
            oscillator.ratio * std::exp2(oscillator.detuneCents / 1200.0f) * inverseRate;
        // The index is given in radians while phases count whole cycles, hence the division by two
        // pi.
        states_[i].index = oscillator.fmIndex / static_cast<float>(synth::TwoPi);
        // After fmDecay seconds the index has fallen to 1/e, about 37 percent. A factor of 1 holds
        // it constant.
        states_[i].indexFalloff = oscillator.fmDecay > 0.0f
                                      ? std::exp(-1.0f / (oscillator.fmDecay * static_cast<float>(rate)))
                                      : 1.0f;
    }

    // The pitch sweep runs as a per-sample ratio (exponential) or increment (linear).
    sweeping_ = tone.frequencyEnd > 0.0f && tone.frequencyEnd != tone.frequency;
    sweep_ = tone.sweep;
    // Without a sweep time of its own, the sweep lasts the length asked for, even where a sustain
    // of 0 has shortened the gate.
    const double sweepSeconds = tone.sweepTime > 0.0f ? tone.sweepTime : std::max(tone.length, 1.0 / rate);
    sweepFrames_ = sweeping_ ? std::max<std::int64_t>(1, std::llround(sweepSeconds * rate)) : 0;
    // The root spreads the whole interval over the sweep: from 440 to 880 Hz in 4800 frames, each
    // frame multiplies the pitch by 2^(1/4800).
    sweepRatio_ = sweeping_
                      ? std::pow(static_cast<double>(tone.frequencyEnd) / tone.frequency, 1.0 / sweepFrames_)
                      : 1.0;
    sweepIncrement_ =
        sweeping_ ? (static_cast<double>(tone.frequencyEnd) - tone.frequency) / sweepFrames_ : 0.0;
    frequency_ = tone.frequency;

    lowPassing_ = voice.lowPass > 0.0f;
    lowPassEnd_ = voice.lowPassEnd > 0.0f ? voice.lowPassEnd : voice.lowPass;
    poles_ = std::clamp(voice.lowPassPoles, 1, 4);
    highPassCoefficient_ =
        voice.highPass > 0.0f ? synth::OnePoleCoefficient(voice.highPass, sampleRate_) : 0.0f;
    // At least one frame long, as Next divides by it.
    gateSeconds_ = std::max(static_cast<double>(gateFrames_) / rate, 1.0 / rate);
    vibratoStep_ = static_cast<float>(voice.vibratoRate / rate);
    // For the few tens of cents that a vibrato swings, 2^(c/1200) is 1 + c ln2 / 1200 to within a
    // fraction of a cent, without a power per sample.
    vibratoScale_ = voice.vibratoDepth / 1200.0f * std::numbers::ln2_v<float>;

    lowPassState_ = {};
    highPassState_ = 0.0f;
    vibratoPhase_ = 0.0f;
    noise_ = seed * 2654435761u + 0x9E3779B9u;
    // Shifting and xoring a zero yields zero again, so the noise would be stuck at a constant -1.
    if (noise_ == 0) noise_ = 1;
    level_ = 0.0f;
    curve_ = 1.0f;
    releaseLevel_ = 0.0f;
}

// The envelope and pitch of the block are laid out first, then each oscillator runs its own tight
// loop over the block, with no switch per sample.
int ToneGenerator::Next(float* out) {
    const Voice& voice = *voice_;
    const auto& sine = synth::SineTable();
    const std::int64_t first = first_;
    // Shrinks to what is left in the last block and is 0 once the tone is done, so a further call
    // writes nothing.
    const int count = static_cast<int>(std::clamp<std::int64_t>(totalFrames_ - first, 0, kBlockFrames));
    std::array<float, kBlockFrames> levels{};
    std::array<float, kBlockFrames> frequencies{};
    std::array<float, kBlockFrames> block{};
    for (int i = 0; i < count; ++i) {
        const std::int64_t n = first + i;
        if (n < gateFrames_) {
            if (n < attackFrames_) {
                level_ = static_cast<float>(n) / static_cast<float>(attackFrames_);
            } else {
                // The curve goes on falling for as long as the gate is open, and the max below
                // holds the level at the sustain once the decay has run out.
                curve_ *= decayStep_;
                level_ =
                    sustain_ + (1.0f - sustain_) * std::max((curve_ - CurveEnd) / (1.0f - CurveEnd), 0.0f);
            }
        } else {
            // The release falls from the level actually reached, so a gate that closes early does
            // not jump. With a gate of 100 frames and an attack of 240, it starts from 99/240,
            // about 0.41. A gate of 0 gives silence.
            if (n == gateFrames_) {
                releaseLevel_ = level_;
                curve_ = 1.0f;
            }
            curve_ *= releaseStep_;
            level_ = releaseLevel_ * std::max((curve_ - CurveEnd) / (1.0f - CurveEnd), 0.0f);
        }
        levels[i] = level_;
        // Taken before the sweep moves on, so the first sample has the starting pitch. After
        // sweepFrames_ the pitch stays at its end, through the release too.
        float now = static_cast<float>(frequency_);
        if (sweeping_ && n < sweepFrames_) {
            frequency_ =
                sweep_ == Sweep::Exponential ? frequency_ * sweepRatio_ : frequency_ + sweepIncrement_;
        }
        // Bends only this sample's copy of the pitch. Applied to frequency_, the swings would
        // build up in the sweep.
        if (vibratoScale_ != 0.0f) {
            now *= 1.0f + vibratoScale_ * synth::SineAt(sine, vibratoPhase_);
            vibratoPhase_ = synth::Advance(vibratoPhase_, vibratoStep_);
        }
        frequencies[i] = now;
        block[i] = 0.0f;
    }

    for (std::size_t o = 0; o < states_.size(); ++o) {
        const Oscillator& oscillator = voice.oscillators[o];
        OscillatorState& state = states_[o];
        const float factor = state.frequencyFactor;
        const float volume = oscillator.volume;
        float phase = state.phase;
        switch (oscillator.wave) {
        case Wave::Sine:
            if (oscillator.fmIndex != 0.0f) {
                for (int i = 0; i < count; ++i) {
                    // The cap stays just under half a cycle per sample, the highest pitch that the
                    // rate can carry, and within the step of less than one cycle that Advance
                    // relies on.
                    const float step = std::min(frequencies[i] * factor, 0.49f);
                    const float modulation = synth::SineAt(sine, state.modulatorPhase) * state.index;
                    state.modulatorPhase = synth::Wrap(state.modulatorPhase + step * oscillator.fmRatio);
                    state.index *= state.indexFalloff;
                    // Needs Wrap rather than Advance, because the modulation can be negative or
                    // span several cycles: an index of 50 is nearly 8 of them.
                    block[i] += volume * synth::SineAt(sine, synth::Wrap(phase + modulation));
                    phase = synth::Advance(phase, step);
                }
            } else {
                for (int i = 0; i < count; ++i) {
                    block[i] += volume * synth::SineAt(sine, phase);
                    phase = synth::Advance(phase, std::min(frequencies[i] * factor, 0.49f));
                }
            }
            break;
        case Wave::Square: {
            const float duty = std::clamp(oscillator.duty, 0.05f, 0.95f);
            for (int i = 0; i < count; ++i) {
                const float step = std::min(frequencies[i] * factor, 0.49f);
                float value = phase < duty ? 1.0f : -1.0f;
                // Smooths both edges of the square: the rise at phase 0 and, with the opposite
                // sign, the fall at `duty`. Shifting the phase by 1 - duty brings the fall to 0,
                // so with a duty of 0.25 a phase of 0.25 becomes 1 and wraps to 0.
                value += synth::PolyBlep(phase, step);
                value -= synth::PolyBlep(synth::Advance(phase, 1.0f - duty), step);
                block[i] += volume * value;
                phase = synth::Advance(phase, step);
            }
            break;
        }
        case Wave::Saw:
            for (int i = 0; i < count; ++i) {
                const float step = std::min(frequencies[i] * factor, 0.49f);
                // A saw climbs from -1 to 1 and drops at the wrap, so the correction is subtracted
                // where the square's rise adds it.
                block[i] += volume * (2.0f * phase - 1.0f - synth::PolyBlep(phase, step));
                phase = synth::Advance(phase, step);
            }
            break;
        case Wave::Triangle:
            for (int i = 0; i < count; ++i) {
                // The shift of 0.75 makes the triangle start at 0, reach -1 at phase 0.25 and 1 at
                // 0.75. It has no jumps, so it needs no PolyBlep.
                block[i] += volume * (1.0f - 4.0f * std::abs(synth::Advance(phase, 0.75f) - 0.5f));
                phase = synth::Advance(phase, std::min(frequencies[i] * factor, 0.49f));
            }
            break;
        case Wave::Noise:
            for (int i = 0; i < count; ++i) {
                // One generator state serves all noise oscillators of the voice, so the order in
                // which they run is part of the result for a given seed.
                noise_ ^= noise_ << 13;
                noise_ ^= noise_ >> 17;
                noise_ ^= noise_ << 5;
                block[i] += volume * (static_cast<float>(noise_) / 2147483648.0f - 1.0f);
            }
            break;
        }
        state.phase = phase;
    }

    float lowPassCoefficient = 1.0f;
    if (lowPassing_) {
        // The cut-off is set once per block, from its first frame, which spares a power per
        // sample. It glides by ratio: from 4000 to 1000 Hz it passes 2000 halfway through the
        // gate. The limit of 1 holds the end value through the release.
        const float x = static_cast<float>(std::min(static_cast<double>(first) / rate_ / gateSeconds_, 1.0));
        const float cutoff = voice.lowPass == lowPassEnd_
                                 ? voice.lowPass
                                 : voice.lowPass * std::pow(lowPassEnd_ / voice.lowPass, x);
        lowPassCoefficient = synth::OnePoleCoefficient(cutoff, sampleRate_);
    }
    for (int i = 0; i < count; ++i) {
        float sample = block[i] * levels[i];
        if (lowPassing_) {
            // The output of each pole feeds the next, so every further pole steepens the cut.
            for (int p = 0; p < poles_; ++p) {
                lowPassState_[p] += lowPassCoefficient * (sample - lowPassState_[p]);
                sample = lowPassState_[p];
            }
        }
        // What the low-pass follows is taken away from the sample, which leaves the highs.
        if (highPassCoefficient_ > 0.0f) {
            highPassState_ += highPassCoefficient_ * (sample - highPassState_);
            sample -= highPassState_;
        }
        out[i] = sample;
    }
    // Moved on last, since the envelope and the filter glide above are both placed by the block's
    // first frame.
    first_ += count;
    return count;
}

} // namespace engine
