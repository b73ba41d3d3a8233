/*
 * Plays randomly picked tracks back to back. The instance that finds the stored flag unset is kept
 * across scene loads and sets the flag, which stops later copies from starting a track at
 * creation.
 */
#include "game/presentation/MusicMain.h"

#include "engine/core/World.h"
#include "game/world/ListPick.h"

namespace game {

void MusicMain::ClearStartedFlag(engine::KeyValueStore& store) {
    store.SetString(kStartedKey, "");
    store.Save();
}

void MusicMain::OnCreate() {
    source = Owner().GetComponent<engine::AudioSource>();
    engine::KeyValueStore& store = GetWorld().Store();
    if (store.GetString(kStartedKey) != "yes") {
        GetWorld().KeepAcrossLoads(Owner());
        PlayNextTrack();
        store.SetString(kStartedKey, "yes");
        store.Save();
    } else if (!source || !source->IsPlaying()) {
        // Once disabled, this copy has no OnStep that would start a track on its silent source.
        SetEnabled(false);
    }
}

void MusicMain::OnStep() {
    if (source && !source->IsPlaying()) PlayNextTrack();
}

void MusicMain::PlayNextTrack() {
    if (!source || music.empty()) return;
    source->clip = music[PickIndex(GetWorld().GetRandom(), music.size())];
    source->volume = GetWorld().Store().GetFloat("Music");
    source->Play();
}

} // namespace game
