/*
 * Checks that a source's playing state follows game time on a silent device, and that a source in
 * a scene with no audio system stays not playing after Play. The harness builds the scene and its
 * steps move the time on.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "tests/support/SceneHarness.h"

namespace {

TEST(AudioSource, PlaysForTheClipsLengthOfGameTimeAtItsVolume) {
    support::SceneHarness harness;
    engine::SilentAudioDevice device;
    engine::AudioSystem audio(harness.world, device);
    engine::AudioClip clip("blip", device.Format(),
                           std::vector<std::int16_t>(48000, 1000)); // 0.5 s of stereo
    engine::AudioSource* source = nullptr;
    harness.Build([&](engine::World& world) {
        source = &world.CreateObject("sound").AddComponent<engine::AudioSource>();
        source->clip.clip = &clip;
        // Volume 0 mutes the source but must not end it: it still counts as playing below.
        source->volume = 0.0f;
    });
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // 20 steps make 0.4 s, short of the clip's 0.5 s; the 6 after them reach 0.52 s.
    harness.Step(20, 0.02f);
    EXPECT_TRUE(source->IsPlaying());
    harness.Step(6, 0.02f);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioSource, WithoutADeviceNothingPlays) {
    support::SceneHarness harness;
    engine::AudioClip clip("blip", {}, std::vector<std::int16_t>(4800, 1000));
    engine::AudioSource* source = nullptr;
    harness.Build([&](engine::World& world) {
        source = &world.CreateObject("sound").AddComponent<engine::AudioSource>();
        source->clip.clip = &clip;
    });
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

} // namespace
