/*
 * Fills one map of named sounds in two passes, effects from the folder and then tracks from its
 * music/ folder, with one set of names guarding both. Effects are parsed at load and rendered on
 * the first Find, so that const method writes to the mutable map without a lock. Tracks need their
 * level before Score can lay them out, so the loudness file is read ahead of the second pass.
 */
#include "engine/audio/SoundLibrary.h"

#include <optional>
#include <set>

#include "engine/audio/Song.h"
#include "engine/audio/SoundDescriptions.h"
#include "engine/audio/TrackLoudness.h"

namespace engine {

bool SoundLibrary::Load(const std::filesystem::path& folder, AudioFormat format) {
    const std::size_t faultsBefore = errors_.size();
    if (!std::filesystem::is_directory(folder)) {
        errors_.push_back(folder.string() + ": no such folder");
        return false;
    }
    std::set<std::string, std::less<>> taken;
    for (const auto& [name, sound] : sounds_)
        taken.insert(name);
    // Claims the name before the text is parsed, so a faulty pickup.json still makes
    // music/pickup.json a duplicate. An unreadable file claims nothing.
    auto read = [&](const std::filesystem::path& file) -> std::optional<std::string> {
        auto text = ReadDescription(file);
        if (!text) {
            errors_.push_back(file.string() + ": cannot be read");
        } else if (!taken.insert(file.stem().string()).second) {
            errors_.push_back(file.string() + ": a sound named \"" + file.stem().string() +
                              "\" is already loaded");
            return std::nullopt;
        }
        return text;
    };

    for (const auto& file : DescriptionsIn(folder)) {
        auto text = read(file);
        if (!text) continue;
        std::string error;
        auto effect = SoundEffect::Parse(*text, file.string(), error);
        if (!effect) {
            errors_.push_back(error);
            continue;
        }
        const std::string name = file.stem().string();
        sounds_.emplace(name, Sound{AudioClip(), std::move(*effect), format});
        effectNames_.push_back(name);
    }

    const std::filesystem::path music = folder / "music";
    const TrackLoudness loudness = TrackLoudness::Read(music / TrackLoudness::kFile);
    for (const auto& file : DescriptionsIn(music)) {
        auto text = read(file);
        if (!text) continue;
        std::string error;
        auto song = Song::Parse(*text, file.string(), error);
        if (!song) {
            errors_.push_back(error);
            continue;
        }
        const std::string name = file.stem().string();
        const std::optional<SongLevel> kept =
            loudness.Find(name, format.sampleRate, TrackLoudness::SourceHash(*text));
        auto score = song->Score(format, kept ? *kept : song->Measure(format));
        // Copied out before the move below, since constructor arguments may be evaluated in either
        // order.
        const std::size_t frames = score->frames;
        sounds_.emplace(name, Sound{AudioClip(name, format, frames, std::move(score)), std::nullopt, format});
        trackNames_.push_back(name);
    }
    // Faults pile up over several loads, so only those added by this call count.
    return errors_.size() == faultsBefore;
}

const AudioClip* SoundLibrary::Find(std::string_view name) const {
    auto found = sounds_.find(name);
    if (found == sounds_.end()) return nullptr;
    Sound& sound = found->second;
    if (sound.effect) {
        sound.clip = sound.effect->Render(found->first, sound.format);
        // Dropping the description marks the clip as rendered. Map nodes stay where they are, so
        // pointers handed out earlier survive later inserts.
        sound.effect.reset();
    }
    return &sound.clip;
}

} // namespace engine
