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
    bool playing = false;
    world.ForEachObject([&playing](engine::SceneObject& object) {
        const auto* player = object.GetComponent<MusicPlayer>();
        playing = playing || (player && player->Enabled() && object.ActiveInHierarchy());
    });
    if (!playing) return;
    world.Store().SetString(key::MusicStarted, stored::Yes);
    world.Store().Save();
}

void MusicPlayer::OnCreate() {
    source = Owner().GetComponent<engine::AudioSource>();
    engine::KeyValueStore& store = GetWorld().Store();
    if (store.GetString(key::MusicStarted) != stored::Yes) {
        GetWorld().KeepAcrossLoads(Owner());
        PlayNextTrack();
        store.SetString(key::MusicStarted, stored::Yes);
        store.Save();
    } else if (!source || !source->IsPlaying()) {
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
