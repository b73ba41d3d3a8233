#pragma once
// The music player: started in the main scene, it survives every later scene load and plays
// tracks picked at random one after another for the rest of the run. "isSound" tells a later
// copy (the main scene entered again) that a player already runs, and that copy stays silent.
// The music switches act on the one player that plays, whichever scene's copy they sit beside.
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/store/KeyValueStore.h"

namespace game {

class MusicPlayer : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "MusicPlayer";

    std::vector<engine::AudioClipRef> tracks;
    engine::Handle<engine::AudioSource> source;

    static void Describe(engine::TypeBuilder<MusicPlayer>& type) {
        type.Field("tracks", &MusicPlayer::tracks);
    }

    // A run that ended without the quit notification left the flag at "yes", which would keep
    // this run silent: the flag is cleared when the application starts, before the first scene.
    static void ClearStartedFlag(engine::KeyValueStore& store);
    // A run that goes on after its quit notification (a browser tab shown again), which cleared
    // the flag, sets it again while a player plays, so that the main menu starts no second one.
    static void RestoreStartedFlag(engine::World& world);
    // The playing track takes the stored music volume at once, not at the next track.
    static void ApplyStoredVolume(engine::World& world);

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    // The run's one player, if it started.
    static MusicPlayer* Playing(engine::World& world);
    void PlayNextTrack();

    bool plays_ = false; // this is the run's one player, not a silent copy
};

} // namespace game
