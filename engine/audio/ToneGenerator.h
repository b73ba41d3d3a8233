#pragma once
// One tone of a voice, made a block at a time from its own start: the same samples whether it is
// rendered whole into a buffer or fed into a stream as it plays. Once it has room for a voice's
// oscillators, starting and running a tone allocates nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/Synth.h"

namespace engine {

class ToneGenerator {
public:
    static constexpr int kBlockFrames = 64; // filter cut-offs that sweep are updated once per block

    // How many frames a tone of `length` seconds lasts on this voice, its release included.
    static std::int64_t FramesOf(const Voice& voice, double length, int sampleRate);

    void Reserve(std::size_t oscillators) { states_.reserve(oscillators); }
    // The voice must outlive the tone. The tone's start and velocity are not its business.
    void Start(const Voice& voice, const Tone& tone, std::uint32_t seed, int sampleRate);
    std::int64_t Frames() const { return totalFrames_; }
    std::int64_t Made() const { return first_; }
    // Writes the next block (kBlockFrames, fewer at the end) to `out` and returns its length.
    int Next(float* out);

private:
    struct OscillatorState {
        float phase = 0.0f;
        float modulatorPhase = 0.0f;
        float index = 0.0f;
        float indexFalloff = 1.0f;
        float frequencyFactor = 1.0f;
    };

    const Voice* voice_ = nullptr;
    double rate_ = 48000.0;
    int sampleRate_ = 48000;
    std::vector<OscillatorState> states_;
    std::int64_t first_ = 0;
    std::int64_t attackFrames_ = 1;
    std::int64_t gateFrames_ = 0;
    std::int64_t totalFrames_ = 0;
    float sustain_ = 1.0f;
    float decayStep_ = 1.0f;
    float releaseStep_ = 1.0f;
    bool sweeping_ = false;
    Sweep sweep_ = Sweep::Exponential;
    std::int64_t sweepFrames_ = 0;
    double sweepRatio_ = 1.0;
    double sweepIncrement_ = 0.0;
    double frequency_ = 440.0;
    bool lowPassing_ = false;
    float lowPassEnd_ = 0.0f;
    int poles_ = 1;
    float highPassCoefficient_ = 0.0f;
    double gateSeconds_ = 0.0;
    float vibratoStep_ = 0.0f;
    float vibratoScale_ = 0.0f;
    std::array<float, 4> lowPassState_{};
    float highPassState_ = 0.0f;
    float vibratoPhase_ = 0.0f;
    std::uint32_t noise_ = 1;
    float level_ = 0.0f;
    float curve_ = 1.0f;
    float releaseLevel_ = 0.0f;
};

} // namespace engine
