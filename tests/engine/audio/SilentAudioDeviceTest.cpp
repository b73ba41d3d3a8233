/*
 * Checks the bookkeeping of a device that makes no sound: Play hands out a handle, Advance moves
 * game time on, and the handle stops playing once its clip's length has passed or Stop is called.
 * The tests share Clip, which builds a clip of a given length, and drive the device directly, with
 * no scene or real clock.
 */
#include <gtest/gtest.h>

#include "engine/audio/SilentAudioDevice.h"

namespace {

engine::AudioClip Clip(double seconds, engine::AudioFormat format = {}) {
    // Seconds become whole frames, then one sample per channel: 0.5 s at 44100 Hz stereo is 22050
    // frames, 44100 samples.
    const auto frames = static_cast<std::size_t>(seconds * format.sampleRate);
    return engine::AudioClip("clip", format, std::vector<std::int16_t>(frames * format.channels, 100));
}

} // namespace

TEST(SilentAudioDevice, PlaysForExactlyTheClipsDurationOfGameTime) {
    struct Case {
        double clip;
        double frame;
        int framesPlaying; // frames after which it still plays
    };
    // 60 frames a second sum to 0.5 s only approximately; the clip must still end on time.
    const Case cases[] = {
        {0.5, 1.0 / 60.0, 29}, {0.5, 0.1, 4}, {0.5, 0.5, 0}, {0.5, 2.0, 0}, {0.01, 1.0 / 60.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clip << " s in frames of " << c.frame << " s");
        engine::SilentAudioDevice device;
        engine::AudioClip clip = Clip(c.clip);
        engine::PlayHandle handle = device.Play(clip, 0.5f);
        ASSERT_TRUE(handle.Valid());
        // With 0.1 s frames, 4 advances reach 0.4 s of the 0.5 s clip and it still plays; the
        // fifth ends it. With 0 frames, the first advance must end it, however far it overshoots.
        for (int frame = 0; frame < c.framesPlaying; ++frame) {
            EXPECT_TRUE(device.IsPlaying(handle)) << "frame " << frame;
            device.Advance(c.frame);
        }
        EXPECT_TRUE(device.IsPlaying(handle));
        device.Advance(c.frame);
        EXPECT_FALSE(device.IsPlaying(handle));
    }
}

TEST(SilentAudioDevice, StaleHandlesReachNoLaterSound) {
    engine::SilentAudioDevice device;
    engine::AudioClip clip = Clip(1.0);
    engine::PlayHandle first = device.Play(clip, 1.0f);
    device.Stop(first);
    EXPECT_FALSE(device.IsPlaying(first));

    // The next sound reuses the slot; the old handle must not see or steer it.
    engine::PlayHandle second = device.Play(clip, 0.25f);
    EXPECT_EQ(second.slot, first.slot);
    // The slot alone does not identify a sound, so handles that share one must still compare
    // unequal.
    EXPECT_NE(second, first);
    EXPECT_FALSE(device.IsPlaying(first));
    device.SetVolume(first, 1.0f);
    device.Stop(first);
    EXPECT_TRUE(device.IsPlaying(second));
    EXPECT_FLOAT_EQ(device.Volume(second), 0.25f);
    EXPECT_FLOAT_EQ(device.Volume(first), 0.0f);

    // A volume above 1 is held at 1.
    device.SetVolume(second, 2.0f);
    EXPECT_FLOAT_EQ(device.Volume(second), 1.0f);
    // No time has passed since the second Play, so this one step equals the clip's whole length.
    device.Advance(1.0);
    EXPECT_FALSE(device.IsPlaying(second));
    EXPECT_FLOAT_EQ(device.Volume(second), 0.0f);
    EXPECT_FALSE(device.IsPlaying(engine::PlayHandle{}));
}

TEST(SilentAudioDevice, ManySoundsAtOnceEachKeepTheirOwnTime) {
    engine::SilentAudioDevice device;
    engine::AudioClip shortClip = Clip(0.1), longClip = Clip(0.3);
    std::vector<engine::PlayHandle> shorts, longs;
    for (int i = 0; i < 40; ++i) {
        shorts.push_back(device.Play(shortClip, 1.0f));
        longs.push_back(device.Play(longClip, 1.0f));
    }
    // 0.2 s lies between the two lengths, so every other sound ends in this step and its
    // neighbours must play on.
    device.Advance(0.2);
    for (int i = 0; i < 40; ++i) {
        EXPECT_FALSE(device.IsPlaying(shorts[i]));
        EXPECT_TRUE(device.IsPlaying(longs[i]));
    }
}

TEST(SilentAudioDevice, PlaysNothingForAnEmptyClipOrAnotherFormat) {
    engine::SilentAudioDevice device(engine::AudioFormat{44100, 2});
    EXPECT_FALSE(device.Play(engine::AudioClip(), 1.0f).Valid());
    // Only the sample rate differs from the device's, and that is enough for an invalid handle.
    EXPECT_FALSE(device.Play(Clip(0.5, engine::AudioFormat{48000, 2}), 1.0f).Valid());
    EXPECT_TRUE(device.Play(Clip(0.5, engine::AudioFormat{44100, 2}), 1.0f).Valid());
}
