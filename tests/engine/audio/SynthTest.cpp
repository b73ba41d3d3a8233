/*
 * Plays single tones through the synth and measures the mix, covering pitch, noise, envelope,
 * sweep, filters, echo and the final conversion to 16-bit clips. A test takes a plain voice,
 * changes the one property it is about, adds a tone and reads time windows chosen to avoid the
 * attack and release. The mix holds floating-point samples, left and right in turn. Echo,
 * levelling and fading are applied after the tone is added and before a clip is made.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "engine/audio/Synth.h"
#include "tests/engine/audio/AudioMeasure.h"

using audio_test::Peak;
using audio_test::Rms;
using audio_test::ZeroCrossings;

namespace {

constexpr int Rate = 48000;

// A very short attack and full sustain give a steady level almost at once, so what a test measures
// comes from the property it changes.
engine::Voice Plain(engine::Wave wave) {
    engine::Voice voice;
    voice.oscillators = {engine::Oscillator{.wave = wave}};
    voice.envelope = {.attack = 0.001f, .decay = 0.0f, .sustain = 1.0f, .release = 0.005f};
    return voice;
}

// Gives a frame, not a sample, index: 0.05 s is frame 2400, which starts at sample 4800 of the
// stereo mix.
std::size_t Frame(double seconds) {
    return static_cast<std::size_t>(seconds * Rate);
}

} // namespace

TEST(Synth, EveryPitchedWaveSoundsAtItsFrequency) {
    const engine::Wave waves[] = {engine::Wave::Sine, engine::Wave::Square, engine::Wave::Saw,
                                  engine::Wave::Triangle};
    for (engine::Wave wave : waves) {
        SCOPED_TRACE(static_cast<int>(wave));
        engine::Synth synth(Rate);
        synth.AddTone(Plain(wave), engine::Tone{.start = 0.0, .length = 0.6, .frequency = 1000.0f}, 1);
        // Half a second of a 1 kHz tone crosses zero a thousand times, whatever its shape.
        EXPECT_NEAR(ZeroCrossings(synth.Mix(), 2, Frame(0.05), Frame(0.55)), 1000, 4);
        // A sine of peak 1 has an RMS of 0.707, and the centre pan takes it by 0.707 again, to 0.5
        // on the left. The bound leaves room for softer shapes.
        EXPECT_GT(Rms(synth.Mix(), 2, 0, Frame(0.05), Frame(0.55)), 0.3);
        EXPECT_LE(Peak(synth.Mix()), 1.1);
    }
}

TEST(Synth, NoiseIsCenteredAndRepeatsForTheSameSeed) {
    engine::Synth first(Rate), again(Rate), other(Rate);
    const engine::Tone tone{.length = 0.2};
    first.AddTone(Plain(engine::Wave::Noise), tone, 7);
    again.AddTone(Plain(engine::Wave::Noise), tone, 7);
    other.AddTone(Plain(engine::Wave::Noise), tone, 8);
    double sum = 0.0;
    for (float value : first.Mix())
        sum += value;
    EXPECT_NEAR(sum / first.Mix().size(), 0.0, 0.02);
    EXPECT_GT(Rms(first.Mix()), 0.3);
    // The three-iterator form of std::equal needs the second mix to be at least as long as the
    // first; the same voice and tone give the same length.
    EXPECT_TRUE(std::equal(first.Mix().begin(), first.Mix().end(), again.Mix().begin()));
    EXPECT_FALSE(std::equal(first.Mix().begin(), first.Mix().end(), other.Mix().begin()));
}

TEST(Synth, EnvelopeRisesDecaysToSustainAndReleasesToSilence) {
    engine::Voice voice = Plain(engine::Wave::Sine);
    voice.envelope = {.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
    engine::Synth synth(Rate);
    synth.AddTone(voice, engine::Tone{.start = 0.25, .length = 0.5, .frequency = 500.0f}, 1);
    const auto mix = synth.Mix();
    const double pan = std::cos(std::numbers::pi / 4.0); // centre pan, left channel

    // Starts late, at rest; lasts its gate and its release.
    EXPECT_EQ(Peak(mix, 2, 0, 0, Frame(0.25)), 0.0);
    EXPECT_NEAR(synth.Duration(), 0.25 + 0.5 + 0.2, 1e-3);
    // The attack runs from 0.25 s to 0.35 s, so at 0.27 s it has reached about a fifth of full
    // level. The next windows take in the top at 0.35 s and the sustain, which lasts from 0.45 s
    // to 0.75 s.
    EXPECT_LT(Peak(mix, 2, 0, Frame(0.25), Frame(0.27)), 0.25 * pan);
    EXPECT_NEAR(Peak(mix, 2, 0, Frame(0.33), Frame(0.37)), pan, 0.03);
    EXPECT_NEAR(Peak(mix, 2, 0, Frame(0.55), Frame(0.75)), 0.5 * pan, 0.02);
    // A straight fall from 0.5 would still stand at 0.125 here, or 0.088 after the pan, so this
    // bound asks for a release that drops faster at first.
    EXPECT_LT(Peak(mix, 2, 0, Frame(0.90), Frame(0.95)), 0.05);
    // The last frame is two samples, so size() - 2 is its left one.
    EXPECT_LT(std::abs(mix[mix.size() - 2]), 1e-3);
}

TEST(Synth, PitchSweepsFromStartToEnd) {
    for (engine::Sweep sweep : {engine::Sweep::Exponential, engine::Sweep::Linear}) {
        engine::Synth synth(Rate);
        synth.AddTone(Plain(engine::Wave::Sine),
                      engine::Tone{.length = 1.0,
                                   .frequency = 200.0f,
                                   .frequencyEnd = 800.0f,
                                   .sweepTime = 0.5f,
                                   .sweep = sweep},
                      1);
        // Just above 200 Hz at first, and 800 Hz once the sweep is over.
        EXPECT_NEAR(ZeroCrossings(synth.Mix(), 2, 0, Frame(0.05)), 2 * 0.05 * 220, 4);
        EXPECT_NEAR(ZeroCrossings(synth.Mix(), 2, Frame(0.6), Frame(0.9)), 2 * 0.3 * 800, 3);
    }
}

TEST(Synth, FiltersTakeAwayTheFarSideOfTheirCutOff) {
    // A cut-off of 0 leaves that filter out. The window from 0.1 s to 0.4 s skips the filter's
    // settling and the end of the tone.
    auto rmsOf = [](float frequency, float lowPass, float highPass) {
        engine::Voice voice = Plain(engine::Wave::Sine);
        voice.lowPass = lowPass;
        voice.highPass = highPass;
        engine::Synth synth(Rate);
        synth.AddTone(voice, engine::Tone{.length = 0.5, .frequency = frequency}, 1);
        return Rms(synth.Mix(), 2, 0, Frame(0.1), Frame(0.4));
    };
    // One unfiltered tone serves as the measure for all pitches, since a sine's RMS does not
    // depend on its frequency.
    const double open = rmsOf(5000.0f, 0.0f, 0.0f);
    EXPECT_LT(rmsOf(5000.0f, 300.0f, 0.0f), 0.1 * open);
    EXPECT_GT(rmsOf(100.0f, 300.0f, 0.0f), 0.9 * open);
    EXPECT_LT(rmsOf(50.0f, 0.0f, 2000.0f), 0.05 * open);
    EXPECT_GT(rmsOf(5000.0f, 0.0f, 300.0f), 0.95 * open);
}

TEST(Synth, EchoRepeatsOnTheOtherSideAndDiesAway) {
    engine::Voice voice = Plain(engine::Wave::Sine);
    voice.pan = -1.0f;
    engine::Synth synth(Rate);
    synth.AddTone(voice, engine::Tone{.length = 0.02, .frequency = 1000.0f}, 1);
    synth.ApplyEcho(engine::Echo{.delay = 0.1f, .feedback = 0.5f});
    const auto mix = synth.Mix();
    const double dry = Peak(mix, 2, 0, 0, Frame(0.05));
    // The dry tone is hard left and over by 0.025 s, so the right side stays empty until the first
    // repeat at 0.1 s. The second repeat returns to the left at 0.5 * 0.5 = 0.25 of the dry level.
    EXPECT_EQ(Peak(mix, 2, 1, 0, Frame(0.09)), 0.0);
    EXPECT_NEAR(Peak(mix, 2, 1, Frame(0.1), Frame(0.15)), 0.5 * dry, 0.02 * dry);
    EXPECT_NEAR(Peak(mix, 2, 0, Frame(0.2), Frame(0.25)), 0.25 * dry, 0.02 * dry);
    // The tail is kept until the repeats have died away, and no longer.
    EXPECT_GT(synth.Duration(), 0.9);
    // Halved every 0.1 s, the repeat at 1.0 s is down to 0.5 to the tenth power, about a
    // thousandth of the dry tone.
    EXPECT_LT(synth.Duration(), 1.2);
}

TEST(Synth, NormalisedFadedClipStartsAndEndsAtRest) {
    engine::Synth synth(Rate);
    engine::Voice voice = Plain(engine::Wave::Square);
    // With no release the square stops at full level, so the clip can end on zero only through the
    // fade.
    voice.envelope.release = 0.0f;
    synth.AddTone(voice, engine::Tone{.length = 0.1, .frequency = 300.0f}, 1);
    synth.Normalise(0.5f);
    EXPECT_NEAR(Peak(synth.Mix()), 0.5, 1e-6);
    // Fading comes after levelling and touches just 2 ms at either end. The cycles between keep
    // the peak of 0.5 that the clip is checked for.
    synth.FadeEdges(0.002);
    engine::AudioClip clip = synth.ToClip("square", engine::AudioFormat{Rate, 2});
    ASSERT_FALSE(clip.Empty());
    EXPECT_EQ(clip.Name(), "square");
    EXPECT_EQ(clip.Samples().front(), 0);
    EXPECT_EQ(clip.Samples().back(), 0);
    EXPECT_NEAR(Peak(clip.Samples()), 0.5 * 32767, 2);
    EXPECT_NEAR(clip.Duration(), synth.Duration(), 1e-9);
}

TEST(Synth, ClipsFollowTheDeviceChannelCount) {
    engine::Voice voice = Plain(engine::Wave::Sine);
    voice.pan = -1.0f;
    engine::Synth synth(22050);
    synth.AddTone(voice, engine::Tone{.length = 0.1, .frequency = 300.0f}, 1);
    synth.Normalise(0.8f);
    engine::AudioClip mono = synth.ToClip("mono", engine::AudioFormat{22050, 1});
    engine::AudioClip stereo = synth.ToClip("stereo", engine::AudioFormat{22050, 2});
    EXPECT_EQ(mono.FrameCount(), stereo.FrameCount());
    EXPECT_NEAR(mono.Duration(), stereo.Duration(), 1e-12);
    // Hard left: the mono mix carries half, the right channel nothing.
    EXPECT_NEAR(Peak(mono.Samples(), 1), 0.4 * 32767, 2);
    EXPECT_EQ(Peak(stereo.Samples(), 2, 1), 0.0);
}
