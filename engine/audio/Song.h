#pragma once
// A music track written as note data: a tempo, named instruments (voices of the synthesiser),
// named patterns of notes, and a structure that strings patterns together. Rendered whole to one
// clip, or laid out as a score that a stream plays from, to the same samples.
//
//   { "tempo": 80, "instruments": { "bell": { "wave": "sine", "envelope": {...} } },
//     "patterns": { "a": { "beats": 4, "parts": { "bell": "C5/1 E5+G5/1 r/1 D5/0.5 B4/0.5@0.7" } } },
//     "structure": [ "a", { "pattern": "a", "transpose": 5 } ] }
//
// A note is PITCH/BEATS, a chord PITCH+PITCH/BEATS, a rest r/BEATS; @V sets a velocity and a
// lone | marks a bar line for the reader. Every
// line of a pattern must fill exactly the pattern's beats, which catches most miscounted bars.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SongScore.h"
#include "engine/audio/Synth.h"

namespace engine {

class Song {
public:
    static std::optional<Song> Parse(std::string_view text, const std::string& file, std::string& error);

    // Length of the structure, without the last notes' release and the echo's tail.
    double Seconds() const;
    AudioClip Render(std::string name, AudioFormat format) const;
    // What the whole render in `format` scales its mix by: the cost of a whole render, without
    // keeping it.
    SongLevel Measure(AudioFormat format) const;
    // The notes laid out for a stream in `format`, at the level measured for that format.
    std::shared_ptr<const SongScore> Score(AudioFormat format, SongLevel level) const;

private:
    struct Note {
        double beat = 0.0;
        double beats = 1.0;
        float frequency = 440.0f;
        float velocity = 1.0f;
    };
    struct Part {
        std::size_t instrument = 0;
        std::vector<Note> notes;
    };
    struct Pattern {
        std::string name;
        double beats = 0.0;
        std::vector<Part> parts;
    };
    struct Section {
        std::size_t pattern = 0;
        int transpose = 0;
    };
    struct Instrument {
        std::string name;
        Voice voice;
        float gate = 1.0f; // share of each note's length that the gate stays open
    };

    // One note as mixed: its instrument, its tone's pitch and gate, when it starts, how loud,
    // and the distinct sounding (instrument, pitch, gate) it is one of, whose noise seed it has.
    struct Played {
        std::size_t instrument = 0;
        float frequency = 440.0f;
        double length = 0.0;
        double start = 0.0;
        float velocity = 1.0f;
        std::size_t sounding = 0;
        std::uint32_t seed = 1;
    };

    double Beats() const;
    // Every note of the structure, in the order the mix adds them.
    std::vector<Played> Notes() const;
    // The notes mixed and echoed, before the level and the ramps at the ends.
    Synth MixDown(int sampleRate) const;

    float tempo_ = 90.0f;
    float gain_ = 0.5f;
    Echo echo_;
    std::vector<Instrument> instruments_;
    std::vector<Pattern> patterns_;
    std::vector<Section> sections_;
};

} // namespace engine
