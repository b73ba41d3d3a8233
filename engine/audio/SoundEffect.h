#pragma once
// A sound effect as described in a small JSON file: layers of tones, each a voice sounded at a
// time and pitch, mixed, echoed, normalised and faded at its edges.
//
//   { "gain": 0.8, "echo": {"delay": 0.12, "feedback": 0.3},
//     "layers": [ { "wave": "sine", "note": "E5", "noteEnd": "B5", "start": 0, "length": 0.08,
//                   "envelope": {"attack": 0.004, "decay": 0.12, "sustain": 0} } ] }
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace engine {

class SoundEffect {
public:
    struct Layer {
        Voice voice;
        Tone tone;
    };

    // Reads a description; on a fault returns nullopt and sets `error` to a line naming `file`
    // and the field.
    static std::optional<SoundEffect> Parse(std::string_view text, const std::string& file,
                                            std::string& error);

    AudioClip Render(std::string name, AudioFormat format) const;

private:
    std::vector<Layer> layers_;
    Echo echo_;
    float gain_ = 0.8f;
};

} // namespace engine
