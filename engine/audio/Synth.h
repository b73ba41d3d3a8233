#pragma once
// The game's own synthesiser. Every sound the game makes is built here from a few plain parts:
// oscillators, an envelope, a pitch sweep, one-pole filters and a ping-pong echo, mixed into a
// floating-point stereo buffer that is finally normalised and turned into a clip.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Attack, decay and release in seconds; sustain as a level from 0 to 1. Decay and release fall
// along an exponential curve, which is how struck and plucked things fade.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 1.0f;
    float release = 0.05f;
};

struct Oscillator {
    Wave wave = Wave::Sine;
    float ratio = 1.0f; // multiple of the tone's frequency
    float detuneCents = 0.0f;
    float volume = 1.0f;
    float duty = 0.5f; // square only
    // Phase modulation of a sine by a sine at `fmRatio` times its frequency, the index falling
    // with time constant `fmDecay` (0: constant): bells and mallets in two numbers.
    float fmRatio = 0.0f;
    float fmIndex = 0.0f;
    float fmDecay = 0.0f;
};

// How a tone sounds, independent of when it starts and at which pitch.
struct Voice {
    std::vector<Oscillator> oscillators{Oscillator{}};
    Envelope envelope;
    float lowPass = 0.0f;    // cut-off in Hz, 0: off
    float lowPassEnd = 0.0f; // cut-off at the end of the gate, 0: same as lowPass
    int lowPassPoles = 1;
    float highPass = 0.0f; // cut-off in Hz, 0: off
    float volume = 1.0f;
    float pan = 0.0f;          // -1 left .. 1 right
    float vibratoRate = 0.0f;  // Hz
    float vibratoDepth = 0.0f; // cents
};

enum class Sweep { Exponential, Linear };

// One sounding of a voice: the gate opens at `start` for `length` seconds, the release follows.
struct Tone {
    double start = 0.0;
    double length = 0.1;
    float frequency = 440.0f;
    float frequencyEnd = 0.0f; // 0: no sweep
    float sweepTime = 0.0f;    // seconds the sweep takes, 0: the gate length
    Sweep sweep = Sweep::Exponential;
    float velocity = 1.0f;
};

// Each repeat comes back from the other side, `feedback` times as loud and darker by `damping`.
struct Echo {
    float delay = 0.0f; // seconds, 0: no echo
    float feedback = 0.0f;
    float damping = 0.0f; // low-pass cut-off of the repeats in Hz, 0: none
};

class Synth {
public:
    explicit Synth(int sampleRate);

    double Duration() const { return static_cast<double>(FrameCount()) / sampleRate_; }
    std::size_t FrameCount() const { return mix_.size() / 2; }
    // Interleaved left and right samples.
    std::span<const float> Mix() const { return mix_; }

    void Reserve(double seconds);
    // Adds the tone to the mix, growing the mix to hold its release. `seed` makes noise repeatable.
    void AddTone(const Voice& voice, const Tone& tone, std::uint32_t seed);
    // The two halves of AddTone, for callers that sound the same tone many times: the tone alone
    // from its own start, before the voice's volume and pan (its start and velocity are ignored),
    // and the mixing of such a rendering at a time and velocity.
    void RenderTone(const Voice& voice, const Tone& tone, std::uint32_t seed, std::vector<float>& mono) const;
    void MixTone(std::span<const float> mono, const Voice& voice, double start, float velocity);
    // Extends the mix by the echo's audible tail and feeds the repeats back into it.
    void ApplyEcho(const Echo& echo);
    // Scales the mix so that its loudest sample reaches `peak`; a silent mix stays silent.
    void Normalise(float peak);
    // Ramps the first and last `seconds` so that the clip starts and ends at rest.
    void FadeEdges(double seconds);
    AudioClip ToClip(std::string name, AudioFormat format) const;

private:
    int sampleRate_;
    std::vector<float> mix_;
    std::vector<float> scratch_;
};

} // namespace engine
