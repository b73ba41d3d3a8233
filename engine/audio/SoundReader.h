#pragma once
// Reads the fields of one sound or music description. The first fault wins and is kept as one
// line that names the place in the file and the field's path, for instance
// "content/sounds/pickup.json:7:22: layers[1].envelope.decay: must be a number".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/content/JsonText.h"

namespace engine {

class SoundReader {
public:
    using Json = JsonText::Json;

    explicit SoundReader(std::string file) : file_(std::move(file)) {}

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    // A fault at `at`: the value at fault, or the object that lacks a field.
    void Fail(const Json& at, std::string_view path, std::string_view message);

    // The description's root value, which lives as long as the reader; nullptr on a fault.
    const Json* Parse(std::string_view text);
    // True when `value` is an object; records the fault otherwise.
    bool ExpectObject(const Json& value, std::string_view path);
    void AllowOnly(const Json& object, std::string_view path, const std::vector<std::string_view>& keys);

    float Number(const Json& object, std::string_view path, std::string_view key, float fallback, float low,
                 float high);
    float RequiredNumber(const Json& object, std::string_view path, std::string_view key, float low,
                         float high);
    // A pitch given either in Hz under `hertzKey` or as a note name ("A4", "C#5") under `noteKey`.
    float Pitch(const Json& object, std::string_view path, std::string_view hertzKey,
                std::string_view noteKey, float fallback);
    std::string Text(const Json& object, std::string_view path, std::string_view key,
                     std::string_view fallback);

    // The fields that shape a voice; `object` may hold others, which the caller allows.
    Voice ReadVoice(const Json& object, std::string_view path);
    Echo ReadEcho(const Json& object, std::string_view path, std::string_view key);

    static const std::vector<std::string_view>& VoiceKeys();
    static std::string Join(std::string_view path, std::string_view key);
    static std::string Index(std::string_view path, std::size_t index);

private:
    void FailAt(const std::string& place, std::string_view path, std::string_view message);

    std::string file_;
    std::optional<JsonText> document_;
    std::string error_;
};

// The frequency of a note name in equal temperament, A4 = 440 Hz; nullopt for anything else.
std::optional<float> NoteFrequency(std::string_view name);

} // namespace engine
