#pragma once
// Every sound of the game, made at load from the descriptions in one folder: each *.json in it
// is an effect, each *.json in its music/ folder a track, and each clip is named after its file
// ("pickup.json" gives "pickup"). Clips stay put for the library's lifetime.
//
// Effects are ready when Load returns. Tracks take longer (a fifth of a second each), so each is
// rendered on a worker thread of its own while start-up goes on; the first Find of a track waits
// for that track if it is not finished yet, and hands it over complete.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class SoundLibrary {
public:
    SoundLibrary();
    ~SoundLibrary();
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
    // Blocks until every track is rendered.
    void WaitForTracks() const;

private:
    struct Track;

    std::map<std::string, AudioClip, std::less<>> effects_;
    std::map<std::string, std::unique_ptr<Track>, std::less<>> tracks_;
    std::vector<std::string> effectNames_;
    std::vector<std::string> trackNames_;
    std::vector<std::string> errors_;
};

} // namespace engine
