/*
 * Checks that the music keeps running as one player across scene changes and starts at the stored
 * volume. A fixture couples a world with an audio system on a silent device and can open a main
 * scene holding a music player. The tests prepare the store, open scenes and count the sources
 * that play. The store matters most here, since it carries the volume and the flag saying that
 * music has started.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "game/presentation/MusicPlayer.h"
#include "game/world/StoreKeys.h"
#include "tests/support/SceneHarness.h"

namespace {

// The order of the members matters: the audio system is constructed from the harness and the
// device, and the clips ask the device for its format.
struct Fixture {
    support::SceneHarness harness;
    engine::SilentAudioDevice device;
    engine::AudioSystem audio{harness.world, device};
    engine::AudioClip first{"first", device.Format(), std::vector<std::int16_t>(96000, 500)}; // 1 s
    engine::AudioClip second{"second", device.Format(), std::vector<std::int16_t>(96000, 500)};

    // Asks for the scene and steps once, so the player exists on return. A second call opens the
    // scene again.
    void MainScene() {
        harness.world.RequestScene({"Main", 0,
                                    [this](engine::World& world) {
                                        auto& player = world.CreateObject("Music");
                                        player.AddComponent<engine::AudioSource>();
                                        auto& music = player.AddComponent<game::MusicPlayer>();
                                        music.tracks = {{&first}, {&second}};
                                    }},
                                   false);
        harness.Step();
    }
    std::size_t Players() {
        std::size_t playing = 0;
        // Counts sources that are playing, so a second player that stays silent would not raise
        // the number.
        harness.world.ForEachObject([&](engine::SceneObject& object) {
            if (auto* source = object.GetComponent<engine::AudioSource>(); source && source->IsPlaying())
                ++playing;
        });
        return playing;
    }
};

TEST(MusicPlayer, ASecondOpeningOfTheMainSceneStartsNoSecondPlayer) {
    Fixture f;
    f.harness.world.Store().SetFloat(game::key::MusicVolume, 1.0f);
    f.MainScene();
    EXPECT_EQ(f.Players(), 1u);
    EXPECT_EQ(f.harness.world.Store().GetString(game::key::MusicStarted), game::stored::Yes);
    // This scene creates no player, so the one counted afterwards must have come over from the
    // main scene.
    f.harness.world.RequestScene({"Level", 1, [](engine::World& world) { world.CreateObject("board"); }},
                                 false);
    f.harness.Step();
    EXPECT_EQ(f.Players(), 1u) << "the player survives the level load";
    f.MainScene();
    EXPECT_EQ(f.Players(), 1u);
    f.harness.Step(200); // tracks follow one another; only the first of two is ever picked
    EXPECT_EQ(f.Players(), 1u);
}

TEST(MusicPlayer, ARunAfterARunWithoutTheQuitNotificationStartsItsMusic) {
    Fixture f;
    f.harness.world.Store().SetString(game::key::MusicStarted,
                                      game::stored::Yes); // what a crashed run leaves behind
    // The flag has to be cleared before the main scene opens, because the player looks at it to
    // decide whether music is already running.
    game::MusicPlayer::ClearStartedFlag(f.harness.world.Store());
    f.MainScene();
    EXPECT_EQ(f.Players(), 1u);
}

TEST(MusicPlayer, EachTrackStartsAtTheStoredMusicVolume) {
    Fixture f;
    f.harness.world.Store().SetFloat(game::key::MusicVolume, 0.0f);
    f.MainScene();
    engine::AudioSource* source = nullptr;
    f.harness.world.ForEachObject([&](engine::SceneObject& o) {
        // The music player's object is the one object here with a source, so the first source
        // found is the right one.
        if (!source) source = o.GetComponent<engine::AudioSource>();
    });
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->volume, 0.0f);
    EXPECT_EQ(source->clip.clip, &f.first);
}

} // namespace
