#pragma once
// The option switches' defaults: music and sound on ("Music" and "Sound" 1.0 with "MusicStr" and
// "SoundStr" "yes") wherever a switch was never set, then a save. "Effects" needs none: never
// written means on.
#include "engine/store/KeyValueStore.h"

namespace game {

void WriteSwitchDefaults(engine::KeyValueStore& store);

} // namespace game
