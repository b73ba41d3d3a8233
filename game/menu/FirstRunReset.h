#pragma once
// A new player's store: on a store the main menu has never set up (no level entered, no level's
// results, and the music switch never written), everything is cleared except the consent answer,
// and the player starts with five hints. Whether to clear is decided again, inside the save, from
// what the file holds then: another game on the same folder may have played meanwhile. Once the
// menu has written its switch defaults it never clears again, so options, a hint earned in the
// menu and the consent answer all stay.
#include "engine/store/KeyValueStore.h"

namespace game {

inline constexpr int kStartingHints = 5;

// True when it cleared the store in memory.
bool RunFirstRunReset(engine::KeyValueStore& store);

} // namespace game
