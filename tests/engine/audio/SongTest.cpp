/*
 * Turns short song texts into sound and measures it, then feeds in wrong texts and checks the
 * message that comes back. SongText puts a test's patterns and structure around one plain sine
 * instrument, Song::Parse reads the result, and the rendered clip is measured over frame ranges at
 * 48000 frames a second. A refused text must give an empty result and leave its reason in the
 * error string.
 */
#include <gtest/gtest.h>

#include "engine/audio/Song.h"
#include "tests/engine/audio/AudioMeasure.h"
#include "tests/support/FaultPlace.h"

namespace {

// Full sustain with no decay keeps a note level between attack and release, so its crossings and
// loudness can be measured anywhere inside it. The release adds 0.05 s after the note's beats,
// which the length checks count.
constexpr const char* Instruments = R"("instruments": {
    "tone": { "wave": "sine", "envelope": { "attack": 0.005, "decay": 0, "sustain": 1, "release": 0.05 } } })";

// The patterns come without their outer braces, the structure as a whole JSON list. Tempo is
// pasted in unquoted, so "500" reaches the parser as a number.
std::string SongText(const std::string& patterns, const std::string& structure,
                     const std::string& tempo = "120") {
    return "{ \"tempo\": " + tempo + ", " + Instruments + ", \"patterns\": {" + patterns +
           "}, \"structure\": " + structure + " }";
}

} // namespace

TEST(Song, PlaysItsStructureInTimeAndTune) {
    // Two beats of A4 then two of rest, at 120 beats a minute; the second time a fifth up.
    const std::string text = SongText(R"("a": { "beats": 4, "parts": { "tone": "A4/2 | r/2" } })",
                                      R"([ "a", { "pattern": "a", "transpose": 7 } ])");
    std::string error;
    auto song = engine::Song::Parse(text, "song.json", error);
    ASSERT_TRUE(song) << error;
    // Two playings of 4 beats at 0.5 s a beat: the closing rest counts here, while the clip below
    // ends with the last note's release at 3.05 s.
    EXPECT_DOUBLE_EQ(song->Seconds(), 4.0);
    engine::AudioClip clip = song->Render("song", engine::AudioFormat{48000, 2});
    const auto samples = clip.Samples();
    EXPECT_NEAR(clip.Duration(), 2.0 + 1.0 + 0.05, 0.01);
    // Frames 4800 to 43200 are 0.8 s inside the first note, and a sine crosses zero twice a cycle:
    // 2 * 0.8 * 440 = 704.
    EXPECT_NEAR(audio_test::ZeroCrossings(samples, 2, 4800, 43200), 2 * 0.8 * 440.0, 4);
    // The first note has died away by 1.05 s, frame 50400, and the second playing starts at 2 s,
    // frame 96000.
    EXPECT_EQ(audio_test::Peak(samples, 2, 0, 52000, 96000), 0.0);
    // The same 0.8 s of the second playing, from 2.1 s to 2.9 s. Seven semitones multiply the
    // pitch by about 1.498, giving some 1055 crossings.
    EXPECT_NEAR(audio_test::ZeroCrossings(samples, 2, 100800, 139200), 2 * 0.8 * 440.0 * std::exp2(7 / 12.0),
                4);
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
}

TEST(Song, ChordsAndVelocitiesShapeTheMix) {
    const std::string text = SongText(
        R"("a": { "beats": 2, "parts": { "tone": [ "A4/1 A4/1@0.5", "r/1 A5+E5/1" ] } })", R"(["a"])");
    std::string error;
    auto song = engine::Song::Parse(text, "song.json", error);
    ASSERT_TRUE(song) << error;
    engine::AudioClip clip = song->Render("song", engine::AudioFormat{48000, 1});
    const auto samples = clip.Samples();
    // First beat: one tone, loudest; second beat: the softer A4 and a two-note chord above it.
    const double first = audio_test::Rms(samples, 1, 0, 2400, 21600);
    const double second = audio_test::Rms(samples, 1, 0, 26400, 45600);
    // Sines of different pitch add by power: 0.5 squared for the soft A4 and 1 for either chord
    // note make 2.25, so the second beat is 1.5 times the first.
    EXPECT_NEAR(second / first, std::sqrt(0.25 + 1.0 + 1.0), 0.05);
}

TEST(Song, FaultsNameTheFileAndTheField) {
    struct Case {
        std::string text;
        const char* message;
    };
    const std::string a = R"("a": { "beats": 4, "parts": { "tone": "A4/4" } })";
    // The first and last texts have more than one fault and so pin which is told: a missing tempo
    // comes before missing patterns, a bad wave before an empty structure.
    const Case cases[] = {
        {"{ \"instruments\": {} }", "tempo: missing"},
        {SongText(a, R"(["a"])", "500"), "tempo: must be between 20 and 300, not 500"},
        {SongText(a, R"(["b"])"), "structure[0]: no pattern named \"b\""},
        {SongText(a, R"([])"), "structure: must be a list of at least one pattern name"},
        {SongText(R"("a": { "beats": 4, "parts": { "tone": "A4/2 B4/1" } })", R"(["a"])"),
         "patterns.a.parts.tone: lasts 3 beats, the pattern 4"},
        {SongText(R"("a": { "beats": 4, "parts": { "tone": [ "A4/4", "A4/2 H4/2" ] } })", R"(["a"])"),
         "patterns.a.parts.tone[1]: note 2 \"H4/2\": \"H4\" is not a note (like A4, C#5 or Eb3) "
         "or r"},
        {SongText(R"("a": { "beats": 4, "parts": { "tone": "A4" } })", R"(["a"])"),
         "patterns.a.parts.tone: note 1 \"A4\": needs /BEATS"},
        {SongText(R"("a": { "beats": 4, "parts": { "tone": "A4/0" } })", R"(["a"])"),
         "patterns.a.parts.tone: note 1 \"A4/0\": beats must be a number above 0"},
        {SongText(R"("a": { "beats": 4, "parts": { "tone": "A4/4@9" } })", R"(["a"])"),
         "patterns.a.parts.tone: note 1 \"A4/4@9\": velocity must be a number above 0 and at most "
         "4"},
        {SongText(R"("a": { "beats": 4, "parts": { "flute": "A4/4" } })", R"(["a"])"),
         "patterns.a.parts.flute: no instrument of that name"},
        {SongText(R"("a": { "beats": 4, "bars": 1, "parts": { "tone": "A4/4" } })", R"(["a"])"),
         "patterns.a.bars: unknown field"},
        {R"({ "tempo": 90, "instruments": { "pad": { "wave": "organ" } }, "patterns": {}, "structure": [] })",
         "instruments.pad.wave: \"organ\" is not one of sine, square, saw, triangle, noise"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::Song::Parse(c.text, "song.json", error)) << c.text;
        // rfind from position 0 matches at the start alone, so the message must begin the error
        // but may be followed by more text.
        EXPECT_EQ(support::WithoutPlace(error, "song.json").rfind(c.message, 0), 0u)
            << c.text << "\n  gave: " << error;
    }
}
