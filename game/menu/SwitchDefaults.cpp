/*
 * An empty string stands for a switch never set, so a stored choice and its volume are left alone
 * however often this runs.
 */
#include "game/menu/SwitchDefaults.h"

#include "game/world/StoreKeys.h"

namespace game {

void WriteSwitchDefaults(engine::KeyValueStore& store) {
    if (store.GetString(key::MusicSwitch).empty()) {
        store.SetFloat(key::MusicVolume, 1.0f);
        store.SetString(key::MusicSwitch, stored::Yes);
    }
    if (store.GetString(key::SoundSwitch).empty()) {
        store.SetFloat(key::SoundVolume, 1.0f);
        store.SetString(key::SoundSwitch, stored::Yes);
    }
    store.Save();
}

} // namespace game
