#include "game/menu/SwitchDefaults.h"

namespace game {

void WriteSwitchDefaults(engine::KeyValueStore& store) {
    if (store.GetString("MusicStr").empty()) {
        store.SetFloat("Music", 1.0f);
        store.SetString("MusicStr", "yes");
    }
    if (store.GetString("SoundStr").empty()) {
        store.SetFloat("Sound", 1.0f);
        store.SetString("SoundStr", "yes");
    }
    store.Save();
}

} // namespace game
