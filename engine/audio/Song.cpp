/*
 * Turns a JSON text into a song, and a song into sound in one of two ways. Parse checks the text
 * and links sections, parts and instruments by index; Notes unrolls these into notes timed in
 * seconds, which both ways build on. Render mixes all notes into one clip through MixDown, while
 * Score lists them as events for a stream to make samples from. Score needs the level of the whole
 * mix beforehand, which Measure finds with the same MixDown.
 */
#include "engine/audio/Song.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <tuple>

#include "engine/audio/SoundReader.h"
#include "engine/audio/SynthMath.h"
#include "engine/audio/ToneGenerator.h"

namespace engine {

namespace {

// Used by Render and Score alike, so that a streamed song is given the same fade as a rendered
// one.
constexpr double EdgeFadeSeconds = 0.01;
// Leaves room for rounded lengths: three notes of 0.333 beats make 0.999 and still fill a pattern
// of 1 beat.
constexpr double BeatTolerance = 0.01;

// Splits at white space; a blank line gives no tokens. The tokens are views into `line`, so its
// text must outlive them.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        // The cast matters: isspace is undefined for negative values, which bytes above 127 can be
        // as plain char.
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
            ++at;
        std::size_t end = at;
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])))
            ++end;
        if (end > at) tokens.push_back(line.substr(at, end - at));
        at = end;
    }
    return tokens;
}

// Works on a copy because strtod needs a terminated string. The whole text must be used up, so
// "1.5x" is refused; the negated comparison also refuses NaN, and isfinite refuses infinity.
std::optional<double> PositiveNumber(std::string_view text) {
    std::string copy(text);
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size() || !(value > 0.0) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Stream formatting keeps messages short: 4 appears as "4", where std::to_string would give
// "4.000000".
std::string Shown(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

// Reads instruments, then patterns, then structure, because each names entries of the one before
// and stores their index. `error` is written only when nothing is returned.
std::optional<Song> Song::Parse(std::string_view text, const std::string& file, std::string& error) {
    SoundReader reader(file);
    Song song;
    const SoundReader::Json* root = reader.Parse(text);
    // Every way out goes through here: the song if the reader has met no fault, otherwise the
    // reader's message.
    auto finish = [&]() -> std::optional<Song> {
        if (reader.Ok()) return song;
        error = reader.Error();
        return std::nullopt;
    };
    if (!root || !reader.ExpectObject(*root, "")) return finish();
    reader.AllowOnly(*root, "", {"tempo", "gain", "echo", "instruments", "patterns", "structure"});
    song.tempo_ = reader.RequiredNumber(*root, "", "tempo", 20.0f, 300.0f);
    song.gain_ = reader.Number(*root, "", "gain", song.gain_, 0.01f, 1.0f);
    song.echo_ = reader.ReadEcho(*root, "", "echo");
    if (!reader.Ok()) return finish();

    auto instruments = root->find("instruments");
    if (instruments == root->end() || !instruments->is_object() || instruments->empty()) {
        reader.Fail(instruments == root->end() ? *root : *instruments, "instruments",
                    "must be an object of at least one instrument");
        return finish();
    }
    // An instrument takes all the keys of a voice and `gate` besides.
    std::vector<std::string_view> instrumentKeys = SoundReader::VoiceKeys();
    instrumentKeys.push_back("gate");
    for (const auto& [name, item] : instruments->items()) {
        const std::string path = SoundReader::Join("instruments", name);
        if (!reader.ExpectObject(item, path)) return finish();
        reader.AllowOnly(item, path, instrumentKeys);
        Instrument instrument{name, reader.ReadVoice(item, path),
                              reader.Number(item, path, "gate", 1.0f, 0.05f, 1.0f)};
        if (!reader.Ok()) return finish();
        song.instruments_.push_back(std::move(instrument));
    }
    // Indices stay good from here on, since no instrument is added after this point.
    auto instrumentIndex = [&](std::string_view name) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < song.instruments_.size(); ++i) {
            if (song.instruments_[i].name == name) return i;
        }
        return std::nullopt;
    };

    auto patterns = root->find("patterns");
    if (patterns == root->end() || !patterns->is_object() || patterns->empty()) {
        reader.Fail(patterns == root->end() ? *root : *patterns, "patterns",
                    "must be an object of at least one pattern");
        return finish();
    }
    for (const auto& [name, item] : patterns->items()) {
        const std::string path = SoundReader::Join("patterns", name);
        if (!reader.ExpectObject(item, path)) return finish();
        reader.AllowOnly(item, path, {"beats", "parts"});
        Pattern pattern;
        pattern.name = name;
        pattern.beats = reader.RequiredNumber(item, path, "beats", 0.25f, 1024.0f);
        auto parts = item.find("parts");
        const std::string partsPath = SoundReader::Join(path, "parts");
        if (parts == item.end() || !parts->is_object()) {
            reader.Fail(parts == item.end() ? item : *parts, partsPath,
                        "must be an object from instrument names to lines of notes");
            return finish();
        }
        for (const auto& [instrumentName, lines] : parts->items()) {
            const std::string partPath = SoundReader::Join(partsPath, instrumentName);
            auto instrument = instrumentIndex(instrumentName);
            if (!instrument) {
                reader.Fail(lines, partPath, "no instrument of that name");
                return finish();
            }
            struct Line {
                std::string path;
                const SoundReader::Json* notes;
            };
            // A single string is treated as a list of one line. Only lines from a real list carry
            // an index in their path, so that a message points at the right one.
            std::vector<Line> named;
            if (lines.is_string()) {
                named.push_back({partPath, &lines});
            } else if (lines.is_array()) {
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    if (!lines[i].is_string()) {
                        reader.Fail(lines[i], SoundReader::Index(partPath, i), "must be a line of notes");
                        return finish();
                    }
                    named.push_back({SoundReader::Index(partPath, i), &lines[i]});
                }
            } else {
                reader.Fail(lines, partPath, "must be a line of notes or a list of lines");
                return finish();
            }
            for (const Line& line : named) {
                // Each line becomes a part of its own starting at beat 0, so several lines for one
                // instrument sound together.
                Part part{*instrument, {}};
                double beat = 0.0;
                const auto tokens = Tokens(line.notes->get_ref<const std::string&>());
                for (std::size_t t = 0; t < tokens.size(); ++t) {
                    const std::string_view token = tokens[t];
                    // A bar line takes no time, but it does count towards the note number shown in
                    // messages.
                    if (token == "|") continue;
                    auto fault = [&](const std::string& why) {
                        reader.Fail(*line.notes, line.path,
                                    "note " + std::to_string(t + 1) + " \"" + std::string(token) +
                                        "\": " + why);
                    };
                    const std::size_t slash = token.find('/');
                    if (slash == std::string_view::npos) {
                        fault("needs /BEATS");
                        return finish();
                    }
                    std::string_view pitches = token.substr(0, slash);
                    std::string_view length = token.substr(slash + 1);
                    float velocity = 1.0f;
                    if (std::size_t at = length.find('@'); at != std::string_view::npos) {
                        auto value = PositiveNumber(length.substr(at + 1));
                        if (!value || *value > 4.0) {
                            fault("velocity must be a number above 0 and at most 4");
                            return finish();
                        }
                        velocity = static_cast<float>(*value);
                        // The velocity has to be cut off before the beats are read, because
                        // PositiveNumber refuses trailing text.
                        length = length.substr(0, at);
                    }
                    auto beats = PositiveNumber(length);
                    if (!beats) {
                        fault("beats must be a number above 0");
                        return finish();
                    }
                    // A rest adds no note and only moves the beat on below.
                    if (pitches != "r") {
                        std::size_t start = 0;
                        // The comparison includes the end, so that an empty name, as after the
                        // plus in "C4+", is looked up too and not passed over. For "C4" alone,
                        // start goes from 0 to 3 and the loop ends.
                        while (start <= pitches.size()) {
                            std::size_t plus = pitches.find('+', start);
                            if (plus == std::string_view::npos) plus = pitches.size();
                            auto frequency = NoteFrequency(pitches.substr(start, plus - start));
                            if (!frequency) {
                                fault("\"" + std::string(pitches.substr(start, plus - start)) +
                                      "\" is not a note (like A4, C#5 or Eb3) or r");
                                return finish();
                            }
                            part.notes.push_back(Note{beat, *beats, *frequency, velocity});
                            start = plus + 1;
                        }
                    }
                    beat += *beats;
                }
                // A line must fill its pattern, rests included, because Notes starts the next
                // section after the pattern's beats whatever the lines add up to. An empty line
                // lasts 0 beats and fails.
                if (std::abs(beat - pattern.beats) > BeatTolerance) {
                    reader.Fail(*line.notes, line.path,
                                "lasts " + Shown(beat) + " beats, the pattern " + Shown(pattern.beats));
                    return finish();
                }
                pattern.parts.push_back(std::move(part));
            }
        }
        song.patterns_.push_back(std::move(pattern));
    }

    auto structure = root->find("structure");
    if (structure == root->end() || !structure->is_array() || structure->empty()) {
        reader.Fail(structure == root->end() ? *root : *structure, "structure",
                    "must be a list of at least one pattern name");
        return finish();
    }
    for (std::size_t i = 0; i < structure->size(); ++i) {
        const auto& item = (*structure)[i];
        const std::string path = SoundReader::Index("structure", i);
        std::string name;
        Section section;
        if (item.is_string()) {
            name = item.get<std::string>();
        } else if (item.is_object()) {
            reader.AllowOnly(item, path, {"pattern", "transpose"});
            name = reader.Text(item, path, "pattern", "");
            // Semitones, rounded to whole ones: 2.6 becomes 3.
            section.transpose =
                static_cast<int>(std::lround(reader.Number(item, path, "transpose", 0.0f, -24.0f, 24.0f)));
        } else {
            reader.Fail(item, path, "must be a pattern name or {\"pattern\", \"transpose\"}");
            return finish();
        }
        bool found = false;
        for (std::size_t p = 0; p < song.patterns_.size(); ++p) {
            if (song.patterns_[p].name == name) {
                section.pattern = p;
                found = true;
            }
        }
        if (!found) {
            reader.Fail(item, path, "no pattern named \"" + name + "\"");
            return finish();
        }
        song.sections_.push_back(section);
    }
    // The reader calls for a section are not followed by a test of Ok, so it is this last finish
    // that turns a fault met there into an error.
    return finish();
}

double Song::Beats() const {
    double beats = 0.0;
    for (const Section& section : sections_)
        beats += patterns_[section.pattern].beats;
    return beats;
}

// 64 beats at tempo 120 last 32 seconds. Releases and echo that ring on after the last beat are
// not counted.
double Song::Seconds() const {
    return Beats() * 60.0 / tempo_;
}

// Walks the sections in playing order and gives notes that would sound identical the same
// `sounding` number, so that MixDown can render them once. Within a section the notes come part by
// part, so their start times are not in ascending order.
std::vector<Song::Played> Song::Notes() const {
    const double secondsPerBeat = 60.0 / tempo_;
    using Key = std::tuple<std::size_t, float, double>;
    // The key holds what shapes the sound itself: instrument, shifted frequency and length. Start
    // and velocity stay out, as they only matter when the sound is mixed in.
    std::map<Key, std::size_t> soundings;
    std::vector<Played> notes;
    double sectionBeat = 0.0;
    for (const Section& section : sections_) {
        const Pattern& pattern = patterns_[section.pattern];
        // Twelve semitones double the frequency; a transpose of -12 halves it and 0 leaves it as
        // it is.
        const float shift = std::exp2(static_cast<float>(section.transpose) / 12.0f);
        for (const Part& part : pattern.parts) {
            for (const Note& note : part.notes) {
                // The gate shortens the sound but not the time to the next note: 1 beat at tempo
                // 120 with gate 0.5 sounds for 0.25 s, while the beat still lasts 0.5 s.
                const Key key{part.instrument, note.frequency * shift,
                              note.beats * secondsPerBeat * instruments_[part.instrument].gate};
                // The size is taken before the insertion, so new keys are numbered 0, 1, 2 without
                // gaps; a known key keeps its number.
                const std::size_t sounding = soundings.try_emplace(key, soundings.size()).first->second;
                // Seeds go to the soundings in the order they first sound.
                notes.push_back(Played{part.instrument, std::get<1>(key), std::get<2>(key),
                                       (sectionBeat + note.beat) * secondsPerBeat, note.velocity, sounding,
                                       static_cast<std::uint32_t>(sounding + 1)});
            }
        }
        sectionBeat += pattern.beats;
    }
    return notes;
}

// The full mix with echo, before any gain or fade, so that Render and Measure start from the same
// samples.
Synth Song::MixDown(int sampleRate) const {
    Synth synth(sampleRate);
    // Room for the last releases and the echo's tail, so that the mix is never moved.
    synth.Reserve(Seconds() + 10.0);

    // Music repeats itself: the same chord on the same pad comes back bar after bar. Each distinct
    // sounding is rendered once and mixed wherever it recurs, and let go after its last use to
    // keep the memory of a long track in bounds.
    const std::vector<Played> notes = Notes();
    struct Sounding {
        std::vector<float> mono;
        int usesLeft = 0;
    };
    std::vector<Sounding> soundings;
    // Counts the uses first, so that the second pass can tell which one is the last. The list is
    // complete after this, and references into it hold.
    for (const Played& note : notes) {
        if (note.sounding >= soundings.size()) soundings.resize(note.sounding + 1);
        ++soundings[note.sounding].usesLeft;
    }
    for (const Played& note : notes) {
        const Voice& voice = instruments_[note.instrument].voice;
        Sounding& sounding = soundings[note.sounding];
        // Empty means not rendered yet. Velocity is left to MixTone, so loud and soft repeats can
        // share one buffer.
        if (sounding.mono.empty()) {
            Tone tone;
            tone.length = note.length;
            tone.frequency = note.frequency;
            synth.RenderTone(voice, tone, note.seed, sounding.mono);
        }
        synth.MixTone(sounding.mono, voice, note.start, note.velocity);
        // Swapping with an empty vector gives the memory back, whereas clear() would keep the
        // capacity.
        if (--sounding.usesLeft == 0) std::vector<float>().swap(sounding.mono);
    }
    // Applied once to the whole mix, so it has to wait until the last note is in.
    synth.ApplyEcho(echo_);
    return synth;
}

// The gain is applied to a mix that already has its echo, and the fades come after it, on the
// finished level.
AudioClip Song::Render(std::string name, AudioFormat format) const {
    Synth synth = MixDown(format.sampleRate);
    synth.Normalise(gain_);
    synth.FadeEdges(EdgeFadeSeconds);
    return synth.ToClip(std::move(name), format);
}

// Costs a full mix, as Render does. The loudest value is the largest magnitude of either sign,
// taken before the song's gain.
SongLevel Song::Measure(AudioFormat format) const {
    const Synth synth = MixDown(format.sampleRate);
    SongLevel level;
    for (float value : synth.Mix())
        level.loudest = std::max(level.loudest, std::abs(value));
    level.frames = synth.FrameCount();
    return level;
}

// `level` should come from Measure with the same format, because its length is counted in frames
// at that sample rate.
std::shared_ptr<const SongScore> Song::Score(AudioFormat format, SongLevel level) const {
    auto score = std::make_shared<SongScore>();
    score->format = format;
    // Keeps the rate at 1 or more, so that a format without a usable rate cannot give zero or
    // negative frame positions.
    const int rate = std::max(format.sampleRate, 1);
    // Voices keep the order of the instruments, which lets an event use the note's instrument
    // index as its voice.
    for (const Instrument& instrument : instruments_)
        score->voices.push_back(instrument.voice);
    for (const Played& note : Notes()) {
        const Voice& voice = instruments_[note.instrument].voice;
        SongScore::Event event;
        // Seconds become the nearest frame: 1.5 s at 48000 Hz is frame 72000.
        event.start = std::max<std::int64_t>(0, std::llround(note.start * rate));
        event.frames = ToneGenerator::FramesOf(voice, note.length, rate);
        event.voice = static_cast<std::uint32_t>(note.instrument);
        event.seed = note.seed;
        event.tone.length = note.length;
        event.tone.frequency = note.frequency;
        event.gains = synth::Pan(voice, note.velocity);
        score->events.push_back(event);
    }
    // Comes last, when all voices and events are in place; the events are still in the order of
    // Notes, not sorted by start.
    score->Finish(level, gain_, echo_, EdgeFadeSeconds);
    return score;
}

} // namespace engine
