/*
 * Loads folders of sound descriptions and checks what the library then holds: the shipped sounds
 * against limits of length, loudness and silence, and small folders written by the tests for
 * faults and kept track levels. The shipped folder is loaded once for its whole group of tests,
 * which share the library and must leave it unchanged. The other tests build their own folder
 * under the temporary directory, load it into a fresh library and remove it at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/audio/Song.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/TrackLoudness.h"
#include "tests/engine/audio/AudioMeasure.h"

namespace {

// Built from the source directory given at compile time, so the tests find the sounds whatever
// folder they are run from.
const std::filesystem::path ShippedSounds = std::filesystem::path(PRISM_SOURCE_DIR) / "content" / "sounds";

class ShippedSoundsTest : public testing::Test {
protected:
    // Runs once before the first test of the group, so the shipped songs and effects are not
    // loaded again for each test.
    static void SetUpTestSuite() {
        library_ = new engine::SoundLibrary();
        // The result is kept, not asserted here: EveryDescriptionLoads reports a failure together
        // with its messages, while the other tests can still check what did load.
        loaded_ = library_->Load(ShippedSounds, engine::AudioFormat{48000, 2});
    }
    static void TearDownTestSuite() {
        delete library_;
        library_ = nullptr;
    }

    // Audible but not clipped, and at rest at both ends so that it starts and stops without a click.
    static void ExpectClean(const engine::AudioClip& clip) {
        SCOPED_TRACE(clip.Name());
        // The span below only points into this vector, which therefore has to live until the last
        // measurement.
        const std::vector<std::int16_t> heard = audio_test::Heard(clip);
        const std::span<const std::int16_t> samples(heard);
        // Must come before the edge checks: with no samples, size() - 1 - i would wrap round to a
        // huge index. A failed ASSERT leaves this helper but not the test that called it, so a
        // loop goes on to its next clip.
        ASSERT_FALSE(clip.Empty());
        EXPECT_EQ(clip.Format(), (engine::AudioFormat{48000, 2}));
        for (int channel = 0; channel < 2; ++channel) {
            EXPECT_GT(audio_test::Rms(samples, 2, channel), 1000.0);
            // Full scale is 32767, so a peak below 32000 leaves a little room and shows that the
            // wave was not cut off at the limit.
            EXPECT_LT(audio_test::Peak(samples, 2, channel), 32000.0);
        }
        // Samples alternate left and right, so two from either end are the first and the last
        // frame. A step of 64 is about 0.2 percent of full scale.
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_LE(std::abs(samples[i]), 64);
            EXPECT_LE(std::abs(samples[samples.size() - 1 - i]), 64);
        }
    }

    // Static because the suite's set-up and tear-down run without a test object, and gtest makes a
    // new fixture object for every test.
    static engine::SoundLibrary* library_;
    static bool loaded_;
};

engine::SoundLibrary* ShippedSoundsTest::library_ = nullptr;
bool ShippedSoundsTest::loaded_ = false;

// Creates the folders above the file and replaces a file already there. The temporary stream
// closes at the end of its statement, so the text is on disk before a Load that follows.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

} // namespace

TEST_F(ShippedSoundsTest, EveryDescriptionLoads) {
    EXPECT_TRUE(loaded_);
    // ADD_FAILURE does not stop the test, so one run lists every faulty description.
    for (const std::string& error : library_->Errors())
        ADD_FAILURE() << error;
}

TEST_F(ShippedSoundsTest, EveryEventOfTheGameHasItsSound) {
    // The level's sound objects go back to the pool 2 s after they start, the menu's after 1 s.
    const std::pair<const char*, double> clips[] = {{"ghost_up", 2.0},
                                                    {"ghost_down", 2.0},
                                                    {"button_floar", 2.0},
                                                    {"change_rotate_button", 2.0},
                                                    {"change_color_button", 2.0},
                                                    {"change_rotate", 2.0},
                                                    {"change_color_1", 2.0},
                                                    {"change_color_2", 2.0},
                                                    {"change_color_3", 2.0},
                                                    {"use_hint", 2.0},
                                                    {"end_sound", 2.0},
                                                    {"end_level_1", 2.0},
                                                    {"end_level_2", 2.0},
                                                    {"end_level_3", 2.0},
                                                    {"menu_click", 1.0},
                                                    {"panel_open", 1.0},
                                                    {"panel_close", 1.0},
                                                    {"reward", 1.0}};
    for (const auto& [name, longest] : clips) {
        const engine::AudioClip* clip = library_->Find(name);
        // Find gives null for a name it does not hold, so this stops the test before the clip is
        // used.
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_LE(clip->Duration(), longest) << name;
    }
}

TEST_F(ShippedSoundsTest, EveryEffectIsShortAndClean) {
    // Without this, a library that found no effects would pass, as the loop would have nothing to
    // check.
    ASSERT_FALSE(library_->EffectNames().empty());
    for (const std::string& name : library_->EffectNames()) {
        const engine::AudioClip* clip = library_->Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_LE(clip->Duration(), 2.0) << name;
        ExpectClean(*clip);
    }
}

TEST_F(ShippedSoundsTest, ThreeTracksOfAMinuteOrMore) {
    ASSERT_GE(library_->TrackNames().size(), 3u);
    for (const std::string& name : library_->TrackNames()) {
        const engine::AudioClip* clip = library_->Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GE(clip->Duration(), 60.0) << name;
        ExpectClean(*clip);
        // No stretch of ten seconds falls silent.
        const std::vector<std::int16_t> heard = audio_test::Heard(*clip);
        // Ten seconds at 48000 frames a second. The windows are laid end to end and a shorter
        // remainder is left out: a track of 65 s is measured in six windows, up to 60 s. Only the
        // left channel is read here, against a lower bar than that for the whole track, so quiet
        // passages are allowed.
        const std::size_t window = 480000;
        for (std::size_t first = 0; first + window <= clip->FrameCount(); first += window) {
            EXPECT_GT(audio_test::Rms(std::span<const std::int16_t>(heard), 2, 0, first, first + window),
                      300.0)
                << name << " at " << first / 48000 << " s";
        }
    }
}

TEST(SoundLibrary, KeepsGoodFilesAndReportsEachFaultyOne) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "prism_sound_library";
    // Files left by a run that was cut short would otherwise be loaded too and change the counts
    // of errors and names.
    std::filesystem::remove_all(folder);
    const std::string beep = R"({"layers": [ {"note": "A5", "length": 0.05} ]})";
    Write(folder / "beep.json", beep);
    Write(folder / "broken.json",
          R"({"layers": [ {"note": "A5", "length": 0.05, "envelope": {"sustain": 2}} ]})");
    Write(folder / "notes.txt", "not a sound");
    // This would also fail as a song, having only a tempo. The error expected below is the clash
    // of names, so effects and tracks share one set of names and the clash is what gets reported.
    Write(folder / "music" / "beep.json", R"({"tempo": 60})");
    Write(folder / "music" / "hum.json", R"({"tempo": 60, "instruments": {"x": {}},
        "patterns": {"a": {"beats": 1, "parts": {"x": "A3/1"}}}, "structure": ["a"]})");

    engine::SoundLibrary library;
    EXPECT_FALSE(library.Load(folder, engine::AudioFormat{44100, 1}));
    // Checked before the errors are indexed. Two also means that notes.txt was passed over without
    // complaint.
    ASSERT_EQ(library.Errors().size(), 2u);
    EXPECT_EQ(library.Errors()[0], (folder / "broken.json").string() +
                                       ":1:69: layers[0].envelope.sustain: must be between 0 and 1, not 2");
    EXPECT_EQ(library.Errors()[1],
              (folder / "music" / "beep.json").string() + ": a sound named \"beep\" is already loaded");
    EXPECT_EQ(library.EffectNames(), std::vector<std::string>{"beep"});
    EXPECT_EQ(library.TrackNames(), std::vector<std::string>{"hum"});
    ASSERT_NE(library.Find("beep"), nullptr);
    EXPECT_EQ(library.Find("beep")->Format(), (engine::AudioFormat{44100, 1}));
    ASSERT_NE(library.Find("hum"), nullptr);
    // One beat at 60 a minute is 1 s, and the default release adds 0.05 s.
    EXPECT_NEAR(library.Find("hum")->Duration(), 1.05, 0.01);
    EXPECT_EQ(library.Find("broken"), nullptr);
    EXPECT_EQ(library.Find("notes"), nullptr);

    EXPECT_FALSE(library.Load(folder / "missing", engine::AudioFormat{}));
    // Reading the last error makes the check hold whether or not a new Load clears the earlier
    // ones.
    EXPECT_EQ(library.Errors().back(), (folder / "missing").string() + ": no such folder");
    std::filesystem::remove_all(folder);
}

// A track is streamed at the level kept for it, but only while the kept line is of its present
// description and of the output's rate: any other line is passed over and the track measured.
TEST(SoundLibrary, StreamsATrackAtItsKeptLevelOnlyWhileTheLineIsOfThatTrackAsItIs) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "prism_sound_loudness";
    const std::string hum = R"({"tempo": 60, "instruments": {"x": {}},
        "patterns": {"a": {"beats": 1, "parts": {"x": "A3/1"}}}, "structure": ["a"]})";
    const engine::AudioFormat format{44100, 2};
    std::string error;
    const engine::SongLevel measured = engine::Song::Parse(hum, "hum.json", error)->Measure(format);
    // Sixteen hexadecimal digits and the closing zero. The format pads with leading zeros, so the
    // hash always has its full width.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(engine::TrackLoudness::SourceHash(hum)));
    struct Case {
        std::string line;
        std::size_t frames;
    };
    // The frame count tells which level was used. The kept line claims 1000 frames, while the real
    // tune lasts about 1.05 s, some 46000 frames at 44100 Hz. The lines after the first have
    // another rate, another hash, and a hash that cannot be read with the rest missing.
    const Case cases[] = {
        {std::string("hum 44100 ") + hash + " 0.5 1000", 1000},
        {std::string("hum 48000 ") + hash + " 0.5 1000", measured.frames},
        {"hum 44100 0123456789abcdef 0.5 1000", measured.frames},
        {"hum 44100 not-a-hash", measured.frames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::filesystem::remove_all(folder);
        Write(folder / "music" / "hum.json", hum);
        Write(folder / "music" / "loudness.txt", "# kept levels\n" + c.line + "\n");
        engine::SoundLibrary library;
        // A line that does not apply is no fault of the folder: Load still succeeds and reports no
        // failure.
        EXPECT_TRUE(library.Load(folder, format));
        ASSERT_NE(library.Find("hum"), nullptr);
        EXPECT_EQ(library.Find("hum")->FrameCount(), c.frames);
    }
    std::filesystem::remove_all(folder);
}
