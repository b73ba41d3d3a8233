/*
 * Turns the fields of a JSON description into numbers, pitches, voices and echoes, checking the
 * type and range of what it reads. A fault does not stop a reading method: it is recorded through
 * Fail and a fallback value is returned, so callers can read on and test Ok() afterwards. Values
 * handed to the methods should come from the document that Parse keeps, because a fault is placed
 * by looking its value up there. ReadVoice and ReadEcho are built from the smaller readers and
 * pass the field's path down to them for the message.
 */
#include "engine/audio/SoundReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

namespace {

// A stream drops trailing zeros, so a bound of 24000 shows as "24000" where std::to_string would
// give "24000.000000".
std::string Shown(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::optional<Wave> WaveNamed(std::string_view name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "triangle") return Wave::Triangle;
    if (name == "noise") return Wave::Noise;
    return std::nullopt;
}

} // namespace

// Returning early keeps the first fault, so the knock-on complaints that fallback values cause
// later cannot replace it. An empty path stands for the root and is left out of the line.
void SoundReader::FailAt(const std::string& place, std::string_view path, std::string_view message) {
    if (!error_.empty()) return;
    error_ = place;
    error_ += ": ";
    if (!path.empty()) {
        error_ += path;
        error_ += ": ";
    }
    error_ += message;
}

void SoundReader::Fail(const Json& at, std::string_view path, std::string_view message) {
    FailAt(document_ ? document_->Place(at) : file_, path, message);
}

// The pointer leads into document_. Another Parse on the same reader replaces that document, and
// with it the values that earlier pointers led to.
const SoundReader::Json* SoundReader::Parse(std::string_view text) {
    std::string error;
    document_ = JsonText::Parse(file_, text, error);
    if (!document_) {
        if (error_.empty()) error_ = error;
        return nullptr;
    }
    return &document_->Root();
}

bool SoundReader::ExpectObject(const Json& value, std::string_view path) {
    if (value.is_object()) return true;
    Fail(value, path, "must be an object");
    return false;
}

// Without this check a misspelt optional field would quietly take its default: "detun" would read
// as no detune. The fault is placed at the key rather than at its value, as the key is what is
// wrong.
void SoundReader::AllowOnly(const Json& object, std::string_view path,
                            const std::vector<std::string_view>& keys) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            FailAt(document_ ? document_->KeyPlace(value) : file_, Join(path, key), "unknown field");
            return;
        }
    }
}

// The fallback is not held to the range, which lets it mean "off". With lowPass, whose range
// starts at 10 and whose fallback is 0, leaving the field out turns the filter off, while writing
// 0 is a fault.
float SoundReader::Number(const Json& object, std::string_view path, std::string_view key, float fallback,
                          float low, float high) {
    auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (!found->is_number()) {
        Fail(*found, Join(path, key), "must be a number");
        return fallback;
    }
    double value = found->get<double>();
    if (!(value >= low && value <= high)) {
        Fail(*found, Join(path, key),
             "must be between " + Shown(low) + " and " + Shown(high) + ", not " + Shown(value));
        return fallback;
    }
    return static_cast<float>(value);
}

// Hands back `low` after a fault, so that the caller still gets a value from the range: an echo
// without its delay reads as 0.001 seconds. The presence check comes first because Number would
// take a missing field for an optional one.
float SoundReader::RequiredNumber(const Json& object, std::string_view path, std::string_view key, float low,
                                  float high) {
    if (!object.contains(key)) {
        Fail(object, Join(path, key), "missing");
        return low;
    }
    return Number(object, path, key, low, low, high);
}

float SoundReader::Pitch(const Json& object, std::string_view path, std::string_view hertzKey,
                         std::string_view noteKey, float fallback) {
    const bool hasHertz = object.contains(hertzKey);
    const bool hasNote = object.contains(noteKey);
    if (hasHertz && hasNote) {
        Fail(object[std::string(noteKey)], Join(path, noteKey),
             std::string("give either ") + std::string(hertzKey) + " or " + std::string(noteKey) +
                 ", not both");
        return fallback;
    }
    if (hasNote) {
        // If the field is not a string, Text records that fault and returns "", which
        // NoteFrequency refuses. The second complaint below is then dropped, since the first fault
        // wins.
        std::string name = Text(object, path, noteKey, "");
        auto frequency = NoteFrequency(name);
        if (!frequency) {
            Fail(object[std::string(noteKey)], Join(path, noteKey),
                 "\"" + name + "\" is not a note (like A4, C#5 or Eb3)");
            return fallback;
        }
        return *frequency;
    }
    return Number(object, path, hertzKey, fallback, 1.0f, 20000.0f);
}

std::string SoundReader::Text(const Json& object, std::string_view path, std::string_view key,
                              std::string_view fallback) {
    auto found = object.find(key);
    if (found == object.end()) return std::string(fallback);
    if (!found->is_string()) {
        Fail(*found, Join(path, key), "must be a string");
        return std::string(fallback);
    }
    return found->get<std::string>();
}

// Must list each field that ReadVoice reads from `object` itself. A field added there but not here
// would be refused as unknown by a caller that passes this list to AllowOnly.
const std::vector<std::string_view>& SoundReader::VoiceKeys() {
    static const std::vector<std::string_view> keys{"wave",       "oscillators",  "envelope", "lowPass",
                                                    "lowPassEnd", "lowPassPoles", "highPass", "volume",
                                                    "pan",        "vibrato"};
    return keys;
}

// Takes one of two forms: a plain "wave" sets the single oscillator that a fresh Voice already
// holds, and "oscillators" replaces it with a list. After a fault the voice may be half read, or
// have no oscillators at all, so check Ok() before sounding it.
Voice SoundReader::ReadVoice(const Json& object, std::string_view path) {
    Voice voice;
    auto readWave = [&](const Json& holder, std::string_view at, Oscillator& oscillator) {
        std::string name = Text(holder, at, "wave", "sine");
        auto wave = WaveNamed(name);
        if (!wave) {
            // Reached only when the field is there and is a string: otherwise Text returns "sine",
            // which names a wave.
            Fail(holder["wave"], Join(at, "wave"),
                 "\"" + name + "\" is not one of sine, square, saw, triangle, noise");
            return;
        }
        oscillator.wave = *wave;
    };
    if (object.contains("wave") && object.contains("oscillators")) {
        Fail(object["oscillators"], Join(path, "oscillators"), "give either wave or oscillators, not both");
        return voice;
    }
    if (auto list = object.find("oscillators"); list != object.end()) {
        const std::string listPath = Join(path, "oscillators");
        if (!list->is_array() || list->empty()) {
            Fail(*list, listPath, "must be a list of at least one oscillator");
            return voice;
        }
        // Removes the default oscillator, which would otherwise sound beside the listed ones. The
        // loop then stops at the first fault, and does not start if one was recorded earlier.
        voice.oscillators.clear();
        for (std::size_t i = 0; i < list->size() && Ok(); ++i) {
            const Json& item = (*list)[i];
            const std::string at = Index(listPath, i);
            if (!ExpectObject(item, at)) break;
            AllowOnly(item, at,
                      {"wave", "ratio", "detune", "volume", "duty", "fmRatio", "fmIndex", "fmDecay"});
            Oscillator oscillator;
            readWave(item, at, oscillator);
            // The fields are read and checked whatever the wave is, though `duty` acts only on a
            // square and the three fm fields only on a sine.
            oscillator.ratio = Number(item, at, "ratio", 1.0f, 0.01f, 32.0f);
            oscillator.detuneCents = Number(item, at, "detune", 0.0f, -1200.0f, 1200.0f);
            oscillator.volume = Number(item, at, "volume", 1.0f, 0.0f, 4.0f);
            oscillator.duty = Number(item, at, "duty", 0.5f, 0.05f, 0.95f);
            oscillator.fmRatio = Number(item, at, "fmRatio", 0.0f, 0.0f, 32.0f);
            oscillator.fmIndex = Number(item, at, "fmIndex", 0.0f, 0.0f, 50.0f);
            oscillator.fmDecay = Number(item, at, "fmDecay", 0.0f, 0.0f, 60.0f);
            voice.oscillators.push_back(oscillator);
        }
    } else {
        readWave(object, path, voice.oscillators.front());
    }

    // Each missing field keeps the default from Envelope, so {"decay": 0.3} still has an attack of
    // 0.005 seconds and a sustain of 1.
    if (auto found = object.find("envelope"); found != object.end()) {
        const std::string at = Join(path, "envelope");
        if (ExpectObject(*found, at)) {
            AllowOnly(*found, at, {"attack", "decay", "sustain", "release"});
            voice.envelope.attack = Number(*found, at, "attack", voice.envelope.attack, 0.0f, 30.0f);
            voice.envelope.decay = Number(*found, at, "decay", voice.envelope.decay, 0.0f, 30.0f);
            voice.envelope.sustain = Number(*found, at, "sustain", voice.envelope.sustain, 0.0f, 1.0f);
            voice.envelope.release = Number(*found, at, "release", voice.envelope.release, 0.0f, 30.0f);
        }
    }
    voice.lowPass = Number(object, path, "lowPass", 0.0f, 10.0f, 24000.0f);
    voice.lowPassEnd = Number(object, path, "lowPassEnd", 0.0f, 10.0f, 24000.0f);
    // A positive lowPassEnd proves that the field exists, so the lookup below finds it. If lowPass
    // itself was faulty it reads as 0 and leads here too, but the earlier fault is the one kept.
    if (voice.lowPassEnd > 0.0f && voice.lowPass <= 0.0f)
        Fail(object["lowPassEnd"], Join(path, "lowPassEnd"), "needs lowPass");
    // The cast cuts off a fraction: 2.7 gives 2 poles.
    voice.lowPassPoles = static_cast<int>(Number(object, path, "lowPassPoles", 1.0f, 1.0f, 4.0f));
    voice.highPass = Number(object, path, "highPass", 0.0f, 10.0f, 24000.0f);
    voice.volume = Number(object, path, "volume", 1.0f, 0.0f, 4.0f);
    voice.pan = Number(object, path, "pan", 0.0f, -1.0f, 1.0f);
    if (auto found = object.find("vibrato"); found != object.end()) {
        const std::string at = Join(path, "vibrato");
        if (ExpectObject(*found, at)) {
            AllowOnly(*found, at, {"rate", "depth"});
            // Both fields are required because either one at 0 leaves the pitch steady.
            voice.vibratoRate = RequiredNumber(*found, at, "rate", 0.0f, 40.0f);
            voice.vibratoDepth = RequiredNumber(*found, at, "depth", 0.0f, 100.0f);
        }
    }
    return voice;
}

// Without the field, the echo keeps its delay of 0, which Synth::ApplyEcho takes as no echo.
// Feedback is held below 1 so that the repeats die away.
Echo SoundReader::ReadEcho(const Json& object, std::string_view path, std::string_view key) {
    Echo echo;
    auto found = object.find(key);
    if (found == object.end()) return echo;
    const std::string at = Join(path, key);
    if (!ExpectObject(*found, at)) return echo;
    AllowOnly(*found, at, {"delay", "feedback", "damping"});
    echo.delay = RequiredNumber(*found, at, "delay", 0.001f, 2.0f);
    echo.feedback = RequiredNumber(*found, at, "feedback", 0.0f, 0.9f);
    echo.damping = Number(*found, at, "damping", 0.0f, 10.0f, 24000.0f);
    return echo;
}

// No dot is put before the first key: "" and "gain" give "gain", while "layers[1]" and "envelope"
// give "layers[1].envelope".
std::string SoundReader::Join(std::string_view path, std::string_view key) {
    std::string joined(path);
    if (!joined.empty()) joined += '.';
    joined += key;
    return joined;
}

std::string SoundReader::Index(std::string_view path, std::size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

// Reads a capital letter, an optional # or b, an optional minus and the octave, then counts
// semitones from A4, which is MIDI note 69. For "C#5" the semitone is 0 + 1 and the note (5 + 1) *
// 12 + 1 = 73, four above A4, which gives about 554.4 Hz.
std::optional<float> NoteFrequency(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    static constexpr int Semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = Semitones[letter - 'A'];
    std::size_t at = 1;
    // The semitone may leave 0 to 11 and needs no wrapping, as the sum below carries it into the
    // next octave: Cb4 is 60 - 1 = 59, the same as B3.
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    if (at >= name.size()) return std::nullopt;
    int octave = 0;
    bool negative = false;
    if (name[at] == '-') {
        negative = true;
        ++at;
    }
    // Refuses a name that ends before its octave, such as "A-", which would otherwise pass as
    // octave 0.
    if (at >= name.size()) return std::nullopt;
    for (; at < name.size(); ++at) {
        if (name[at] < '0' || name[at] > '9') return std::nullopt;
        octave = octave * 10 + (name[at] - '0');
        // Tested after each digit, so a long run of digits is refused before the number can
        // overflow.
        if (octave > 9) return std::nullopt;
    }
    if (negative) octave = -octave;
    const int midi = (octave + 1) * 12 + semitone;
    return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

} // namespace engine
