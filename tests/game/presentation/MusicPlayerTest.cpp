/*
 * Runs a music player on a silent audio device and checks that a single player sounds across scene
 * changes, at the volume that the store or the menu's switch asks for. The fixture opens the
 * scenes and inspects the sources that play; a test prepares the store or withMenu first, then
 * opens scenes and looks at the result. Two things carry over from one opening to the next: the
 * player, which outlives its scene, and the MusicStarted entry in the store.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/ui/Toggle.h"
#include "game/menu/MainMenu.h"
#include "game/presentation/MusicPlayer.h"
#include "game/world/StoreKeys.h"
#include "tests/support/SceneHarness.h"

namespace {

struct Fixture {
    // The order of the members matters: audio is built on harness.world and device, and the clips
    // ask device for its format, so these two must be constructed first and destroyed last.
    support::SceneHarness harness;
    engine::SilentAudioDevice device;
    engine::AudioSystem audio{harness.world, device};
    engine::AudioClip first{"first", device.Format(), std::vector<std::int16_t>(96000, 500)}; // 1 s
    engine::AudioClip second{"second", device.Format(), std::vector<std::int16_t>(96000, 500)};

    bool withMenu = false; // the main menu beside the player, set up as for a new player
    void MainScene() {
        // withMenu is read when the scene is built, so a test sets it before calling MainScene.
        harness.world.RequestScene({"Main", 0,
                                    [this](engine::World& world) {
                                        auto& player = world.CreateObject("Music");
                                        player.AddComponent<engine::AudioSource>();
                                        auto& music = player.AddComponent<game::MusicPlayer>();
                                        music.tracks = {{&first}, {&second}};
                                        if (!withMenu) return;
                                        world.CreateObject("ToggleMusic").AddComponent<engine::Toggle>();
                                        world.CreateObject("MainMenu").AddComponent<game::MainMenu>();
                                    }},
                                   false);
        harness.Step();
    }
    void Level() {
        // The level brings no audio source of its own, so a source that plays after this load is
        // the player that came along.
        harness.world.RequestScene({"Level", 1, [](engine::World& world) { world.CreateObject("board"); }},
                                   false);
        harness.Step();
    }
    // The volume of every source that plays.
    std::vector<float> Playing() {
        std::vector<float> volumes;
        harness.world.ForEachObject([&](engine::SceneObject& object) {
            if (auto* source = object.GetComponent<engine::AudioSource>(); source && source->IsPlaying())
                volumes.push_back(source->volume);
        });
        return volumes;
    }
    // A muted source counts too, since IsPlaying is asked and not the volume.
    std::size_t Players() {
        std::size_t playing = 0;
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
    f.Level();
    EXPECT_EQ(f.Players(), 1u) << "the player survives the level load";
    f.MainScene();
    EXPECT_EQ(f.Players(), 1u);
    f.harness.Step(200); // tracks follow one another; only the first of two is ever picked
    EXPECT_EQ(f.Players(), 1u);
}

// Main menu, a level, the main menu again: its switch acts on the player of the first opening.
TEST(MusicPlayer, TheMenusSwitchActsAtOnceOnThePlayerThatPlays) {
    Fixture f;
    f.withMenu = true;
    f.MainScene();
    f.Level();
    f.MainScene();
    auto* menu = f.harness.world.Find("MainMenu")->GetComponent<game::MainMenu>();
    // Nothing here assigns musicSwitch: the menu must have found the toggle itself by now.
    engine::Toggle& toggle = *menu->musicSwitch;
    for (bool on : {false, true, false}) {
        toggle.isOn = on;
        menu->OptionMusic(toggle.Owner());
        // Comparing with a list of one checks two things: a single source plays, and switching off
        // sets its volume to 0 while the track runs on.
        EXPECT_EQ(f.Playing(), std::vector<float>{on ? 1.0f : 0.0f}) << "switched " << (on ? "on" : "off");
    }
}

TEST(MusicPlayer, ARunAfterARunWithoutTheQuitNotificationStartsItsMusic) {
    Fixture f;
    f.harness.world.Store().SetString(game::key::MusicStarted,
                                      game::stored::Yes); // what a crashed run leaves behind
    // The leftover Yes is the same value that a normal start writes, so it has to be cleared
    // before the scene opens, or the new player would look like a second one.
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
        // Without the menu the scene builder adds one source, on the player, so the first one
        // found will do.
        if (!source) source = o.GetComponent<engine::AudioSource>();
    });
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->volume, 0.0f);
    EXPECT_EQ(source->clip.clip, &f.first);
}

} // namespace
