/*
 * Reads a sound effect from JSON and renders it to a clip. Parse passes every value through one
 * SoundReader, which holds the error until the end, so a description yields either a complete
 * effect or none. Render then mixes the layers in one Synth, each starting at its own time, and
 * finishes the mix as a whole.
 */
#include "engine/audio/SoundEffect.h"

#include "engine/audio/SoundReader.h"

namespace engine {

namespace {

// Short enough that the ramp is not heard as a fade, long enough to take the edge off.
constexpr double EdgeFadeSeconds = 0.002;

} // namespace

std::optional<SoundEffect> SoundEffect::Parse(std::string_view text, const std::string& file,
                                              std::string& error) {
    SoundReader reader(file);
    SoundEffect effect;
    const SoundReader::Json* root = reader.Parse(text);
    if (root && reader.ExpectObject(*root, "")) {
        reader.AllowOnly(*root, "", {"gain", "echo", "layers"});
        effect.gain_ = reader.Number(*root, "", "gain", effect.gain_, 0.01f, 1.0f);
        effect.echo_ = reader.ReadEcho(*root, "", "echo");
        auto layers = root->find("layers");
        if (layers == root->end()) {
            reader.Fail(*root, "layers", "missing");
        } else if (!layers->is_array() || layers->empty()) {
            reader.Fail(*layers, "layers", "must be a list of at least one layer");
        } else {
            // A layer holds its voice and its tone in one object, so the permitted keys are those
            // of both.
            std::vector<std::string_view> keys = SoundReader::VoiceKeys();
            keys.insert(keys.end(), {"start", "length", "frequency", "note", "frequencyEnd", "noteEnd",
                                     "sweep", "sweepTime", "velocity"});
            // Stops after the first layer that fails.
            for (std::size_t i = 0; i < layers->size() && reader.Ok(); ++i) {
                const auto& item = (*layers)[i];
                const std::string path = SoundReader::Index("layers", i);
                if (!reader.ExpectObject(item, path)) break;
                reader.AllowOnly(item, path, keys);
                Layer layer;
                layer.voice = reader.ReadVoice(item, path);
                layer.tone.start = reader.Number(item, path, "start", 0.0f, 0.0f, 30.0f);
                layer.tone.length = reader.RequiredNumber(item, path, "length", 0.0f, 30.0f);
                layer.tone.frequency = reader.Pitch(item, path, "frequency", "note", 440.0f);
                layer.tone.frequencyEnd = reader.Pitch(item, path, "frequencyEnd", "noteEnd", 0.0f);
                layer.tone.sweepTime = reader.Number(item, path, "sweepTime", 0.0f, 0.0f, 30.0f);
                layer.tone.velocity = reader.Number(item, path, "velocity", 1.0f, 0.0f, 4.0f);
                // Exponential assigns nothing below and leaves the tone's default sweep in place.
                std::string sweep = reader.Text(item, path, "sweep", "exponential");
                if (sweep == "linear") {
                    layer.tone.sweep = Sweep::Linear;
                } else if (sweep != "exponential") {
                    // A missing sweep reads as exponential, so the key is sure to exist here;
                    // indexing a const object by an absent key would be undefined.
                    reader.Fail(item["sweep"], SoundReader::Join(path, "sweep"),
                                "\"" + sweep + "\" is not exponential or linear");
                }
                // A layer with a bad value may still be added, but the check below then discards
                // the whole effect.
                effect.layers_.push_back(layer);
            }
        }
    }
    if (!reader.Ok()) {
        error = reader.Error();
        return std::nullopt;
    }
    return effect;
}

AudioClip SoundEffect::Render(std::string name, AudioFormat format) const {
    Synth synth(format.sampleRate);
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        // Seeds count from 1 by position, so layers differ from each other while the same
        // description renders the same way each time.
        synth.AddTone(layers_[i].voice, layers_[i].tone, static_cast<std::uint32_t>(i + 1));
    }
    // The order matters: the echo comes first so that its repeats are part of what is scaled, and
    // the ramps last so that they sit on the final ends, tail included.
    synth.ApplyEcho(echo_);
    synth.Normalise(gain_);
    synth.FadeEdges(EdgeFadeSeconds);
    return synth.ToClip(std::move(name), format);
}

} // namespace engine
