/*
 * Starts one player, keeps it across scene loads and picks another track whenever its source falls
 * silent. The stored flag and `plays_` guard this together: OnCreate starts playing only when the
 * flag is not "yes" and Playing finds no object with `plays_` set. The static functions reach the
 * player through that same search.
 */
#include "game/presentation/MusicPlayer.h"

#include "engine/core/World.h"
#include "game/world/ListPick.h"
#include "game/world/StoreKeys.h"

namespace game {

void MusicPlayer::ClearStartedFlag(engine::KeyValueStore& store) {
    store.SetString(key::MusicStarted, "");
    store.Save();
}

void MusicPlayer::RestoreStartedFlag(engine::World& world) {
    // With no player running the flag must stay unset, or the next one created would keep silent.
    if (!Playing(world)) return;
    world.Store().SetString(key::MusicStarted, stored::Yes);
    world.Store().Save();
}

MusicPlayer* MusicPlayer::Playing(engine::World& world) {
    MusicPlayer* playing = nullptr;
    world.ForEachObject([&playing](engine::SceneObject& object) {
        if (auto* player = object.GetComponent<MusicPlayer>(); player && player->plays_) playing = player;
    });
    return playing;
}

void MusicPlayer::ApplyStoredVolume(engine::World& world) {
    if (MusicPlayer* player = Playing(world); player && player->source)
        player->source->volume = world.Store().GetFloat(key::MusicVolume);
}

void MusicPlayer::OnCreate() {
    source = Owner().GetComponent<engine::AudioSource>();
    engine::KeyValueStore& store = GetWorld().Store();
    // The flag alone is not enough: a new player's first main menu clears the store after the
    // player set it.
    if (store.GetString(key::MusicStarted) != stored::Yes && !Playing(GetWorld())) {
        GetWorld().KeepAcrossLoads(Owner());
        plays_ = true;
        PlayNextTrack();
        store.SetString(key::MusicStarted, stored::Yes);
        store.Save();
    } else if (!source || !source->IsPlaying()) {
        // OnStep does not look at `plays_`, so a copy left enabled with a silent source would
        // start a track of its own.
        SetEnabled(false);
    }
}

void MusicPlayer::OnStep() {
    if (source && !source->IsPlaying()) PlayNextTrack();
}

void MusicPlayer::PlayNextTrack() {
    if (!source || tracks.empty()) return;
    source->clip = tracks[PickIndex(GetWorld().GetRandom(), tracks.size())];
    source->volume = GetWorld().Store().GetFloat(key::MusicVolume);
    source->Play();
}

} // namespace game
