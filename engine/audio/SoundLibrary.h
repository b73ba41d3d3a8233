#pragma once
// Every sound of the game, made at load from the descriptions in one folder: each *.json in it
// is an effect, each *.json in its music/ folder a track, and each clip is named after its file
// ("pickup.json" gives "pickup"). Clips stay put for the library's lifetime.
//
// Effects are short and rendered whole, each when it is first found (as the first scene that
// names it loads), so that start-up makes only the main menu's. Tracks are long, so they are
// streamed as they play (SongStream): loading one only lays out its notes, at the level kept for
// it in music/loudness.txt (TrackLoudness); a track without a level for the output's rate there
// is measured at load by one whole render.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundEffect.h"

namespace engine {

class SoundLibrary {
public:
    SoundLibrary() = default;
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    // Makes every clip in `format`. A faulty file is skipped and its fault kept in Errors(), one
    // line naming the file and the field; returns true when no file was faulty.
    bool Load(const std::filesystem::path& folder, AudioFormat format);

    const std::vector<std::string>& Errors() const { return errors_; }
    // The clip of that name, or nullptr. Game thread only.
    const AudioClip* Find(std::string_view name) const;
    const std::vector<std::string>& EffectNames() const { return effectNames_; }
    const std::vector<std::string>& TrackNames() const { return trackNames_; }

private:
    struct Sound {
        AudioClip clip;
        std::optional<SoundEffect> effect; // until it is rendered into `clip`
        AudioFormat format;
    };
    mutable std::map<std::string, Sound, std::less<>> sounds_;
    std::vector<std::string> effectNames_;
    std::vector<std::string> trackNames_;
    std::vector<std::string> errors_;
};

} // namespace engine
