/*
 * Measure parses every track description in a folder, measures the song at each rate and prints
 * the results as text. Read turns such text back into entries, and Find looks one up by track,
 * rate and hash. The line format is shared by Measure's snprintf and Read's sscanf, so the two
 * must change together, and a hash given to Find must come from SourceHash over the same
 * description text.
 */
#include "engine/audio/TrackLoudness.h"

#include <cinttypes>
#include <cstdio>
#include <sstream>

#include "engine/audio/Song.h"
#include "engine/audio/SoundDescriptions.h"

namespace engine {

// FNV-1a: enough to tell an edited description from the one that was measured.
std::uint64_t TrackLoudness::SourceHash(std::string_view description) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : description) {
        // Taking the bytes as unsigned char keeps values above 127 from being sign-extended into
        // the upper bits of the hash.
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

TrackLoudness TrackLoudness::Read(const std::filesystem::path& file) {
    TrackLoudness loudness;
    const std::optional<std::string> text = ReadDescription(file);
    if (!text) return loudness;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        // This passes over the two '#' lines that Measure puts at the top.
        if (line.empty() || line[0] == '#') continue;
        char track[256] = {};
        Line read;
        unsigned long long frames = 0;
        // The width 255 leaves the last byte of track for the terminator. Fewer than five
        // converted fields drops the entries already gathered too, since a fresh object is
        // returned.
        if (std::sscanf(line.c_str(), "%255s %d %" SCNx64 " %f %llu", track, &read.rate, &read.source,
                        &read.level.loudest, &frames) != 5)
            return {};
        read.track = track;
        read.level.frames = static_cast<std::size_t>(frames);
        loudness.lines_.push_back(std::move(read));
    }
    return loudness;
}

std::string TrackLoudness::Measure(const std::filesystem::path& folder, std::vector<std::string>& errors) {
    const std::vector<std::filesystem::path> files = DescriptionsIn(folder);
    std::string text = "# The level of each track's whole render, by prism-music: track, rate, hash of its\n"
                       "# description, loudest sample of its mix, frames.\n";
    for (const auto& file : files) {
        const std::optional<std::string> description = ReadDescription(file);
        if (!description) {
            errors.push_back(file.string() + ": cannot be read");
            continue;
        }
        std::string fault;
        const std::optional<Song> song = Song::Parse(*description, file.string(), fault);
        if (!song) {
            errors.push_back(fault);
            continue;
        }
        // One parse serves both rates, so three sound descriptions give six lines.
        for (int rate : kRates) {
            const SongLevel level = song->Measure(AudioFormat{rate, 2});
            char line[512];
            // Nine significant digits give every float back exactly.
            std::snprintf(line, sizeof line, "%s %d %016" PRIx64 " %.9g %zu\n", file.stem().string().c_str(),
                          rate, SourceHash(*description), static_cast<double>(level.loudest), level.frames);
            text += line;
        }
    }
    return text;
}

std::optional<SongLevel> TrackLoudness::Find(std::string_view track, int rate, std::uint64_t source) const {
    // The first match wins, and a stale hash looks the same to the caller as an unknown track.
    for (const Line& line : lines_)
        if (line.track == track && line.rate == rate && line.source == source) return line.level;
    return std::nullopt;
}

} // namespace engine
