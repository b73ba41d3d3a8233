#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/audio/Synth.h"
#include "engine/audio/mixer/MixerAudioDevice.h"
#include "tests/engine/audio/AudioMeasure.h"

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

bool WaitUntilSilent(const engine::AudioDevice& device, engine::PlayHandle handle, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (device.IsPlaying(handle)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace

TEST(MixerAudioDevice, WhatItPlaysReachesTheOutput) {
    const auto file = std::filesystem::path(testing::TempDir()) / "prism_mixer_output.raw";
    std::filesystem::remove(file);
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
    EXPECT_TRUE(WaitUntilSilent(*device, handle, 3.0));
    device.reset();

    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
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
    EXPECT_TRUE(WaitUntilSilent(*device, many.back(), 3.0));
    for (const engine::PlayHandle& handle : many)
        EXPECT_FALSE(device->IsPlaying(handle));
    EXPECT_FALSE(device->Play(engine::AudioClip(), 1.0f).Valid());
}
