#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/audio/Song.h"
#include "engine/audio/Synth.h"
#include "engine/audio/mixer/MixerAudioDevice.h"
#include "tests/engine/audio/AudioMeasure.h"
#include "tests/support/TempFolder.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

engine::AudioClip Tone(engine::AudioFormat format, double seconds) {
    engine::Synth synth(format.sampleRate);
    synth.AddTone(engine::Voice{}, engine::Tone{.length = seconds, .frequency = 440.0f}, 1);
    synth.Normalise(0.8f);
    synth.FadeEdges(0.002);
    return synth.ToClip("tone", format);
}

// Waits for what a test checks, not for a time: a loaded machine may take long, but a bound that
// generous is only reached when the thing never happens.
template <typename Done> bool WaitFor(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool WaitUntilSilent(const engine::AudioDevice& device, engine::PlayHandle handle) {
    return WaitFor([&] { return !device.IsPlaying(handle); });
}

// Frames that the disk driver has written to its file so far (its writes are buffered, so this
// lags the mix by a few thousand frames at most).
std::size_t FramesWritten(const std::filesystem::path& file, int channels) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(file, error);
    return error ? 0 : static_cast<std::size_t>(bytes) / 2 / static_cast<std::size_t>(channels);
}

std::vector<std::int16_t> ReadOutput(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// A second of music with an echo, to be streamed.
constexpr const char* Song = R"({ "tempo": 120, "gain": 0.5, "echo": { "delay": 0.1, "feedback": 0.4 },
  "instruments": { "pad": { "oscillators": [ { "wave": "saw" }, { "wave": "sine", "ratio": 2 } ], "lowPass": 3000,
                            "envelope": { "attack": 0.02, "decay": 0.1, "sustain": 0.7, "release": 0.1 } } },
  "patterns": { "a": { "beats": 2, "parts": { "pad": "C4+E4/1 G4/0.5 A4/0.5" } } }, "structure": [ "a" ] })";

} // namespace

TEST(MixerAudioDevice, WhatItPlaysReachesTheOutput) {
    // A folder of its own: another run of the tests may be writing its output at the same time.
    TempFolder folder;
    const auto file = folder.Path() / "prism_mixer_output.raw";
    ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    ScopedEnvironment output("SDL_DISKAUDIOFILE", file.string());
    std::string error;
    auto device = engine::MixerAudioDevice::Open(error);
    if (!device) GTEST_SKIP() << "no SDL audio at all: " << error;
    ASSERT_EQ(device->Driver(), "disk");
    const engine::AudioFormat format = device->Format();

    engine::PlayHandle handle;
    {
        // The clip goes out of scope while it plays: the device keeps its samples alive.
        engine::AudioClip clip = Tone(format, 0.25);
        handle = device->Play(clip, 1.0f);
        ASSERT_TRUE(handle.Valid());
    }
    EXPECT_TRUE(device->IsPlaying(handle));
    EXPECT_FLOAT_EQ(device->Volume(handle), 1.0f);
    // Over once the mixer has taken all of it, and in the file once more than that has been written.
    EXPECT_TRUE(WaitUntilSilent(*device, handle));
    EXPECT_TRUE(
        WaitFor([&] { return FramesWritten(file, format.channels) >= std::size_t(format.sampleRate); }));
    device.reset();

    const std::vector<std::int16_t> samples = ReadOutput(file);
    ASSERT_GE(samples.size(), static_cast<std::size_t>(format.sampleRate * format.channels / 5));
    // The whole 0.25 s tone at 80% of full scale is in there, once and at its own level.
    const std::span<const std::int16_t> view(samples);
    const double frames = double(samples.size() / format.channels);
    const double energy = std::pow(audio_test::Rms(view, format.channels), 2) * frames;
    const double amplitude = 0.8 * 32767;
    const double expected = amplitude * amplitude / 2 * 0.25 * format.sampleRate;
    EXPECT_NEAR(audio_test::Peak(view, format.channels), amplitude, 0.05 * 32767);
    EXPECT_GT(energy, 0.9 * expected);
    EXPECT_LT(energy, 1.3 * expected);
    std::filesystem::remove(file);
}

TEST(MixerAudioDevice, FallsBackToTheDummyDriverAndTracksEachSounding) {
    // A driver that cannot open stands for a machine without a sound card.
    ScopedEnvironment driver("SDL_AUDIODRIVER", "nosuchdriver");
    std::string error;
    auto device = engine::MixerAudioDevice::Open(error);
    if (!device) GTEST_SKIP() << "no SDL audio at all: " << error;
    EXPECT_EQ(device->Driver(), "dummy");
    const engine::AudioClip clip = Tone(device->Format(), 0.2);

    engine::PlayHandle first = device->Play(clip, 0.5f);
    ASSERT_TRUE(device->IsPlaying(first));
    EXPECT_FLOAT_EQ(device->Volume(first), 0.5f);
    device->Stop(first);
    EXPECT_FALSE(device->IsPlaying(first));

    // More soundings than the first set of channels: every one gets its own.
    std::vector<engine::PlayHandle> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(device->Play(clip, 1.0f));
    for (const engine::PlayHandle& handle : many)
        EXPECT_TRUE(device->IsPlaying(handle));
    EXPECT_FALSE(device->IsPlaying(first));
    for (const engine::PlayHandle& handle : many) {
        if (handle.slot == first.slot) {
            device->SetVolume(first, 0.0f);
            EXPECT_FLOAT_EQ(device->Volume(handle), 1.0f);
        }
    }
    // The dummy driver keeps real-time pace: after the clip's length every sounding is over.
    EXPECT_TRUE(WaitUntilSilent(*device, many.back()));
    for (const engine::PlayHandle& handle : many)
        EXPECT_FALSE(device->IsPlaying(handle));
    EXPECT_FALSE(device->Play(engine::AudioClip(), 1.0f).Valid());
}

// The stream reaches the output as the song's whole render, within what the channel's headroom
// and the limiter's make-up round away; it is over when the song is, and turning it down or
// stopping it silences the output within the mixer's and the file's buffers.
TEST(MixerAudioDevice, AStreamedClipIsHeardAsItsWholeRenderAndAnswersAtOnce) {
    // A folder of its own: another run of the tests may be writing its output at the same time.
    TempFolder folder;
    const auto file = folder.Path() / "prism_mixer_stream.raw";
    ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    ScopedEnvironment output("SDL_DISKAUDIOFILE", file.string());
    std::string error;
    auto device = engine::MixerAudioDevice::Open(error);
    if (!device) GTEST_SKIP() << "no SDL audio at all: " << error;
    const engine::AudioFormat format = device->Format();
    const std::size_t channels = static_cast<std::size_t>(format.channels);
    auto song = engine::Song::Parse(Song, "song.json", error);
    ASSERT_TRUE(song) << error;
    const engine::AudioClip whole = song->Render("song", format);
    auto score = song->Score(format, song->Measure(format));
    const engine::AudioClip streamed("song", format, score->frames, score);

    const engine::PlayHandle first = device->Play(streamed, 1.0f);
    ASSERT_TRUE(device->IsPlaying(first));
    EXPECT_TRUE(WaitUntilSilent(*device, first));
    const std::size_t secondAt = FramesWritten(file, format.channels);
    const engine::PlayHandle second = device->Play(streamed, 1.0f);
    ASSERT_TRUE(device->IsPlaying(second));
    EXPECT_TRUE(
        WaitFor([&] { return FramesWritten(file, format.channels) > secondAt + whole.FrameCount() / 2; }));
    device->SetVolume(second, 0.0f);
    const std::size_t turnedDown = FramesWritten(file, format.channels);
    EXPECT_TRUE(WaitFor([&] { return FramesWritten(file, format.channels) > turnedDown + 8192; }));
    const std::size_t thirdAt = FramesWritten(file, format.channels);
    const engine::PlayHandle third = device->Play(streamed, 1.0f);
    EXPECT_TRUE(WaitFor([&] { return FramesWritten(file, format.channels) > thirdAt + 8192; }));
    device->Stop(third);
    EXPECT_FALSE(device->IsPlaying(third));
    const std::size_t stopped = FramesWritten(file, format.channels);
    EXPECT_TRUE(WaitFor([&] { return FramesWritten(file, format.channels) > stopped + 16384; }));
    device.reset();
    const std::vector<std::int16_t> heard = ReadOutput(file);

    // The first playing starts where the output first sounds, give or take its ramp's quietest samples.
    std::size_t start = 0;
    while (start < heard.size() && heard[start] == 0)
        ++start;
    start /= channels;
    const auto samples = whole.Samples();
    long best = -1;
    int bestError = 1 << 30;
    for (std::size_t at = start > 64 ? start - 64 : 0; at <= start; ++at) {
        if ((at + whole.FrameCount()) * channels > heard.size()) break;
        int worst = 0;
        for (std::size_t i = 0; i < samples.size() && worst < bestError; ++i)
            worst = std::max(worst, std::abs(heard[at * channels + i] - samples[i]));
        if (worst < bestError) bestError = worst, best = static_cast<long>(at);
    }
    ASSERT_GE(best, 0);
    EXPECT_LE(bestError, 8);
    // The second playing sounded until it was turned down, and the third until it was stopped.
    const std::span<const std::int16_t> view(heard);
    EXPECT_GT(audio_test::Peak(view, format.channels, 0, secondAt, turnedDown), 1000.0);
    EXPECT_EQ(audio_test::Peak(view, format.channels, 0, turnedDown + 6000, turnedDown + 8192), 0.0);
    EXPECT_GT(audio_test::Peak(view, format.channels, 0, thirdAt, stopped), 1000.0);
    EXPECT_EQ(audio_test::Peak(view, format.channels, 0, stopped + 6000, stopped + 16384), 0.0);
    std::filesystem::remove(file);
}
