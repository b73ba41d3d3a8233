// A streamed song is heard exactly as its whole render: the same 16-bit samples, whatever the
// pieces the output asks for, across the end of the song into its next playing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/Song.h"
#include "engine/audio/SongStream.h"

namespace {

// Every path of the mix in a few seconds: overlapping notes of several voices (noise and a
// filter sweep among them), chords, velocities, a transposed repeat, a note past the last bar,
// and an echo whose tail outlasts the notes.
constexpr const char* Busy = R"({
  "tempo": 150, "gain": 0.6,
  "echo": { "delay": 0.11, "feedback": 0.45, "damping": 2000 },
  "instruments": {
    "pad": { "oscillators": [ { "wave": "saw", "detune": -7 }, { "wave": "square", "duty": 0.3, "volume": 0.4 } ],
             "lowPass": 2500, "lowPassEnd": 600, "lowPassPoles": 2, "pan": -0.4, "gate": 0.9,
             "envelope": { "attack": 0.05, "decay": 0.2, "sustain": 0.6, "release": 0.4 } },
    "bell": { "oscillators": [ { "wave": "sine", "fmRatio": 3, "fmIndex": 1.1, "fmDecay": 0.2 } ],
              "vibrato": { "rate": 5, "depth": 9 }, "pan": 0.5,
              "envelope": { "attack": 0.002, "decay": 0.5, "sustain": 0, "release": 0.2 } },
    "hat": { "wave": "noise", "highPass": 4000, "volume": 0.3,
             "envelope": { "attack": 0.001, "decay": 0.04, "sustain": 0, "release": 0.01 } },
    "bass": { "oscillators": [ { "wave": "triangle" } ], "volume": 0.8,
              "envelope": { "attack": 0.01, "decay": 0.1, "sustain": 0.7, "release": 0.3 } }
  },
  "patterns": {
    "a": { "beats": 4, "parts": {
      "pad": "C4+E4+G4/2 A3+C4+E4/2",
      "bell": [ "G5/0.5 E5/0.5@0.6 C5/1 r/1 E5/0.75 G5/0.25", "r/1.5 C6/2.5@0.4" ],
      "hat": "r/0.5 C4/0.5 r/0.5 C4/0.5 r/0.5 C4/0.5 r/0.5 C4/0.5",
      "bass": "C2/3 G2/1" } }
  },
  "structure": [ "a", { "pattern": "a", "transpose": 5 }, "a" ]
})";

engine::Song Parse(const std::string& text) {
    std::string error;
    auto song = engine::Song::Parse(text, "song.json", error);
    EXPECT_TRUE(song) << error;
    return song ? std::move(*song) : engine::Song{};
}

// The stream's samples, read in pieces of `piece` frames until the song is over.
std::vector<std::int16_t> ReadAll(engine::SongStream& stream, std::size_t frames, int channels,
                                  std::size_t piece) {
    std::vector<std::int16_t> heard(frames * static_cast<std::size_t>(channels));
    for (std::size_t at = 0; at < heard.size();) {
        const std::size_t count = std::min(piece * static_cast<std::size_t>(channels), heard.size() - at);
        stream.Read(std::span(heard).subspan(at, count));
        at += count;
    }
    return heard;
}

// The first frame at which the two differ, or -1.
long FirstDifference(std::span<const std::int16_t> heard, std::span<const std::int16_t> whole, int channels) {
    if (heard.size() != whole.size())
        return static_cast<long>(std::min(heard.size(), whole.size()) / channels);
    for (std::size_t i = 0; i < heard.size(); ++i)
        if (heard[i] != whole[i]) return static_cast<long>(i / static_cast<std::size_t>(channels));
    return -1;
}

} // namespace

TEST(SongStream, IsTheWholeRenderSampleForSampleInAnyPieces) {
    const engine::Song song = Parse(Busy);
    struct Case {
        engine::AudioFormat format;
        std::size_t piece; // frames per read: the output's callback, odd sizes, one frame at a time
    };
    const Case cases[] = {{{48000, 2}, 1024}, {{48000, 2}, 333}, {{44100, 1}, 1}, {{22050, 2}, 4096}};
    engine::SongStream stream; // one stream for all, as a device's slot keeps it from song to song
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format.sampleRate << " Hz, " << c.format.channels
                                        << " channels, " << c.piece << " frames a read");
        const engine::AudioClip whole = song.Render("busy", c.format);
        const engine::SongLevel level = song.Measure(c.format);
        ASSERT_EQ(level.frames, whole.FrameCount());
        auto score = song.Score(c.format, level);
        stream.Start(score);
        std::vector<std::int16_t> heard = ReadAll(stream, whole.FrameCount(), c.format.channels, c.piece);
        EXPECT_EQ(FirstDifference(heard, whole.Samples(), c.format.channels), -1);
        EXPECT_TRUE(stream.Ended());
        // Past the end it is silent; played again it starts over, the same.
        std::vector<std::int16_t> after(64, 1);
        stream.Read(after);
        EXPECT_EQ(after, std::vector<std::int16_t>(64, 0));
        stream.Start(score);
        heard = ReadAll(stream, 4096, c.format.channels, c.piece);
        EXPECT_EQ(FirstDifference(heard, whole.Samples().first(heard.size()), c.format.channels), -1);
    }
}

// A shipped track as the output reads it, over its first seconds and across its end into its
// next playing: the long notes, the echo's ring and the level of a real minute of music.
TEST(SongStream, AShippedTrackIsItsWholeRenderAcrossItsEnd) {
    std::ifstream file(std::filesystem::path(PRISM_SOURCE_DIR) / "content" / "sounds" / "music" /
                       "tide.json");
    std::stringstream text;
    text << file.rdbuf();
    const engine::Song song = Parse(text.str());
    const engine::AudioFormat format{48000, 2};
    const engine::AudioClip whole = song.Render("tide", format);
    auto score = song.Score(format, song.Measure(format));
    ASSERT_EQ(score->frames, whole.FrameCount());
    engine::SongStream stream;
    stream.Start(score);
    const std::vector<std::int16_t> heard = ReadAll(stream, whole.FrameCount(), 2, 1024);
    EXPECT_EQ(FirstDifference(heard, whole.Samples(), 2), -1);
    stream.Start(score);
    const std::vector<std::int16_t> again = ReadAll(stream, 48000 * 3, 2, 1024);
    EXPECT_EQ(FirstDifference(again, whole.Samples().first(again.size()), 2), -1);
}
