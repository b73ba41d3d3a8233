/*
 * Checks how note names become frequencies, how an effect's layers are placed in time and between
 * left and right, and what is said of a faulty description. The effect goes from JSON through
 * SoundEffect::Parse to a rendered stereo clip, which is then measured by channel and frame range.
 * Wrong descriptions must give no effect and an error that leads with the path of the field.
 */
#include <gtest/gtest.h>

#include "engine/audio/SoundEffect.h"
#include "engine/audio/SoundReader.h"
#include "tests/engine/audio/AudioMeasure.h"
#include "tests/support/FaultPlace.h"

TEST(NoteFrequency, NamesNotesInEqualTemperament) {
    struct Case {
        const char* name;
        float hertz;
    };
    // C#5 and Db5 are one key under two names. Cb4 is the B below C4: the octave number goes with
    // the letter, before the flat lowers it.
    const Case cases[] = {{"A4", 440.0f},    {"C4", 261.626f}, {"C#5", 554.365f}, {"Db5", 554.365f},
                          {"Eb3", 155.563f}, {"B-1", 15.434f}, {"Cb4", 246.942f}, {"G9", 12543.85f}};
    for (const Case& c : cases) {
        auto frequency = engine::NoteFrequency(c.name);
        ASSERT_TRUE(frequency) << c.name;
        // The tolerance is relative because the notes run from 15 Hz to 12.5 kHz: 0.044 Hz at A4,
        // about 1.25 Hz at G9.
        EXPECT_NEAR(*frequency, c.hertz, c.hertz * 1e-4) << c.name;
    }
    // A name needs a capital letter from A to G and an octave, with at most one sharp or flat and
    // nothing after it. A song's rest, r, has no frequency.
    for (const char* bad : {"", "A", "H4", "a4", "A#", "C4x", "C10", "E##4", "r"}) {
        EXPECT_FALSE(engine::NoteFrequency(bad)) << bad;
    }
}

TEST(SoundEffect, RendersItsLayersAtTheirTimes) {
    std::string error;
    auto effect = engine::SoundEffect::Parse(R"({
        "gain": 0.5,
        "layers": [
          { "wave": "sine", "note": "A4", "length": 0.1, "envelope": { "attack": 0.01, "sustain": 1 } },
          { "oscillators": [ { "wave": "saw" }, { "wave": "square", "ratio": 2, "volume": 0.5 } ],
            "frequency": 880, "frequencyEnd": 440, "sweep": "linear", "start": 0.3, "length": 0.1, "pan": 1 }
        ] })",
                                             "two.json", error);
    ASSERT_TRUE(effect) << error;
    engine::AudioClip clip = effect->Render("two", engine::AudioFormat{48000, 2});
    const auto samples = clip.Samples();
    EXPECT_EQ(clip.Name(), "two");
    // The later layer sets the length: it starts at 0.3 s, is held for 0.1 s and takes 0.05 s to
    // release.
    EXPECT_NEAR(clip.Duration(), 0.3 + 0.1 + 0.05, 1e-3);
    // The gain is the peak of the whole clip. Since the layers sit differently between the sides,
    // either channel may hold that peak, so the louder one is compared with 0.5 * 32767, about
    // 16384.
    EXPECT_NEAR(std::max(audio_test::Peak(samples, 2, 0), audio_test::Peak(samples, 2, 1)), 0.5 * 32767, 2);
    // The hard-right second layer leaves the left side silent after the first one ends.
    EXPECT_GT(audio_test::Rms(samples, 2, 0, 0, 4800), 3000.0);
    // Frames 15000 to 21000 lie inside the second layer, which sounds from frame 14400 to 21600,
    // long after the first layer's end near 7200.
    EXPECT_EQ(audio_test::Peak(samples, 2, 0, 15000, 21000), 0.0);
    EXPECT_GT(audio_test::Rms(samples, 2, 1, 15000, 19000), 3000.0);
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
}

TEST(SoundEffect, FaultsNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Paths count layers and oscillators from 0, so the misspelt wave in the second layer is told
    // as layers[1]. Its neighbour gives nothing but a length and passes, which shows that the
    // other fields have defaults.
    const Case cases[] = {
        {R"({"layers": [ {"length": 0.1} ], )", "malformed JSON"},
        {R"([1, 2])", "must be an object"},
        {R"({"gain": 0.5})", "layers: missing"},
        {R"({"layers": []})", "layers: must be a list of at least one layer"},
        {R"({"layers": [ {"length": 0.1, "frequncy": 300} ]})", "layers[0].frequncy: unknown field"},
        {R"({"layers": [ {"length": 0.1}, {"wave": "sqare", "length": 0.1} ]})",
         "layers[1].wave: \"sqare\" is not one of sine, square, saw, triangle, noise"},
        {R"({"layers": [ {"frequency": 300} ]})", "layers[0].length: missing"},
        {R"({"layers": [ {"length": "long"} ]})", "layers[0].length: must be a number"},
        {R"({"layers": [ {"length": 0.1, "envelope": {"decay": -1}} ]})",
         "layers[0].envelope.decay: must be between 0 and 30, not -1"},
        {R"({"layers": [ {"length": 0.1, "note": "H4"} ]})",
         "layers[0].note: \"H4\" is not a note (like A4, C#5 or Eb3)"},
        {R"({"layers": [ {"length": 0.1, "note": "A4", "frequency": 440} ]})",
         "layers[0].note: give either frequency or note, not both"},
        {R"({"layers": [ {"length": 0.1, "oscillators": [ {"wave": "sine", "ratio": 0} ]} ]})",
         "layers[0].oscillators[0].ratio: must be between 0.01 and 32, not 0"},
        {R"({"layers": [ {"length": 0.1, "sweep": "log"} ]})",
         "layers[0].sweep: \"log\" is not exponential or linear"},
        {R"({"layers": [ {"length": 0.1, "lowPassEnd": 800} ]})", "layers[0].lowPassEnd: needs lowPass"},
        {R"({"echo": {"delay": 0.1}, "layers": [ {"length": 0.1} ]})", "echo.feedback: missing"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::SoundEffect::Parse(c.text, "bad.json", error)) << c.text;
        // The text is compared from its beginning once WithoutPlace has been applied, so a case
        // needs to give no more than the leading part of the message.
        EXPECT_EQ(support::WithoutPlace(error, "bad.json").rfind(c.message, 0), 0u)
            << c.text << "\n  gave: " << error;
    }
}
