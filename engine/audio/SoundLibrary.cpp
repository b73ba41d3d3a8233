#include "engine/audio/SoundLibrary.h"

#include <algorithm>
#include <fstream>
#include <future>
#include <optional>
#include <set>
#include <sstream>

#include "engine/audio/Song.h"
#include "engine/audio/SoundEffect.h"

namespace engine {

namespace {

std::vector<std::filesystem::path> DescriptionsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// A page has no threads without cross-origin isolation, which a plain static server does not give:
// there each track is rendered when it is first played.
#ifdef __EMSCRIPTEN__
constexpr std::launch kTrackRendering = std::launch::deferred;
#else
constexpr std::launch kTrackRendering = std::launch::async;
#endif

} // namespace

// The worker writes `clip` and nothing else; the game thread reads it only after `done` is ready.
struct SoundLibrary::Track {
    AudioClip clip;
    std::future<void> done;
    mutable bool handedOver = false;

    void Wait() const {
        if (handedOver) return;
        done.wait();
        handedOver = true;
    }
};

SoundLibrary::SoundLibrary() = default;

SoundLibrary::~SoundLibrary() {
    WaitForTracks();
}

bool SoundLibrary::Load(const std::filesystem::path& folder, AudioFormat format) {
    const std::size_t faultsBefore = errors_.size();
    if (!std::filesystem::is_directory(folder)) {
        errors_.push_back(folder.string() + ": no such folder");
        return false;
    }
    std::set<std::string, std::less<>> taken;
    for (const auto& [name, clip] : effects_)
        taken.insert(name);
    for (const auto& [name, track] : tracks_)
        taken.insert(name);
    auto read = [&](const std::filesystem::path& file) -> std::optional<std::string> {
        auto text = ReadFile(file);
        if (!text) {
            errors_.push_back(file.string() + ": cannot be read");
        } else if (!taken.insert(file.stem().string()).second) {
            errors_.push_back(file.string() + ": a sound named \"" + file.stem().string() +
                              "\" is already loaded");
            return std::nullopt;
        }
        return text;
    };

    std::vector<std::pair<std::string, SoundEffect>> effects;
    for (const auto& file : DescriptionsIn(folder)) {
        auto text = read(file);
        if (!text) continue;
        std::string error;
        auto effect = SoundEffect::Parse(*text, file.string(), error);
        if (!effect) {
            errors_.push_back(error);
            continue;
        }
        effects.emplace_back(file.stem().string(), std::move(*effect));
    }

    // Tracks are set going before the effects are made, so that their workers run meanwhile.
    for (const auto& file : DescriptionsIn(folder / "music")) {
        auto text = read(file);
        if (!text) continue;
        std::string error;
        auto song = Song::Parse(*text, file.string(), error);
        if (!song) {
            errors_.push_back(error);
            continue;
        }
        const std::string name = file.stem().string();
        auto track = std::make_unique<Track>();
        track->done = std::async(kTrackRendering, [clip = &track->clip, music = std::move(*song), name,
                                                   format] { *clip = music.Render(name, format); });
        tracks_.emplace(name, std::move(track));
        trackNames_.push_back(name);
    }

    for (auto& [name, effect] : effects) {
        effects_.emplace(name, effect.Render(name, format));
        effectNames_.push_back(name);
    }
    return errors_.size() == faultsBefore;
}

const AudioClip* SoundLibrary::Find(std::string_view name) const {
    if (auto effect = effects_.find(name); effect != effects_.end()) return &effect->second;
    auto track = tracks_.find(name);
    if (track == tracks_.end()) return nullptr;
    track->second->Wait();
    return &track->second->clip;
}

void SoundLibrary::WaitForTracks() const {
    for (const auto& [name, track] : tracks_)
        track->Wait();
}

} // namespace engine
