#pragma once
// The level of each shipped track (SongLevel), measured once from its whole render at the rates
// that outputs open at (44.1 and 48 kHz), so that a run streams its music without rendering any
// of it first. It is kept beside the tracks in music/loudness.txt, one line a track and rate:
//
//   NAME RATE SOURCE LOUDEST FRAMES
//
// SOURCE is a hash of the track's description, so a line of a track changed since is not used:
// that track is measured at load, at the cost of one whole render, until `prism-music CONTENT`
// writes the file again (a test checks that the committed file is what it writes).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SongScore.h"

namespace engine {

class TrackLoudness {
public:
    static constexpr std::string_view kFile = "loudness.txt";
    static constexpr int kRates[] = {44100, 48000};

    static std::uint64_t SourceHash(std::string_view description);
    // The lines of `file`; none when it is missing or a line cannot be read.
    static TrackLoudness Read(const std::filesystem::path& file);
    // Measures every track description (*.json) in `folder` at each of kRates and gives the
    // file's text; a faulty description is left out and its fault kept in `errors`.
    static std::string Measure(const std::filesystem::path& folder, std::vector<std::string>& errors);

    std::optional<SongLevel> Find(std::string_view track, int rate, std::uint64_t source) const;

private:
    struct Line {
        std::string track;
        int rate = 0;
        std::uint64_t source = 0;
        SongLevel level;
    };
    std::vector<Line> lines_;
};

} // namespace engine
