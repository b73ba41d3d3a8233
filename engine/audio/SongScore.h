#pragma once
// A song made ready to be played as a stream: its notes in frames of one output format, in the
// order in which the whole render mixes them, the echo in frames, and the level that the whole
// mix is scaled to. Built at load from the note data alone, in a blink; SongStream makes the
// samples from it as they are played, and they are the whole render's, sample for sample.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthMath.h"

namespace engine {

// What scaling a song's mix needs, known only once the whole mix has been made: its loudest
// sample and its length once the echo's tail has died away. Measured once and kept with the song.
struct SongLevel {
    float loudest = 0.0f;
    std::size_t frames = 0;

    bool operator==(const SongLevel&) const = default;
};

class SongScore {
public:
    struct Event {
        std::int64_t start = 0;  // first frame
        std::int64_t frames = 0; // with the release
        std::uint32_t voice = 0;
        std::uint32_t seed = 1;
        Tone tone;
        synth::PanGains gains;
    };

    AudioFormat format;
    std::vector<Voice> voices;
    std::vector<Event> events;          // in mixing order
    std::vector<std::uint32_t> byStart; // indices of events, by first frame, ties in mixing order
    std::size_t frames = 0;             // the clip's length
    float scale = 1.0f;                 // 1 for a silent mix
    std::size_t fadeFrames = 0;         // ramps at both ends
    std::size_t echoDelay = 0;          // frames, 0: no echo
    float echoFeedback = 0.0f;
    float echoDamping = 1.0f;
    std::size_t mostAtOnce = 0;      // tones sounding within one stretch of SongStream::kStretchFrames
    std::size_t mostOscillators = 0; // of one voice

    // Lays out the events (already in mixing order) and works out the rest from them.
    void Finish(SongLevel level, float gain, const Echo& echo, double fadeSeconds);
};

} // namespace engine
