#pragma once
// A new player's store: on a store the main menu has never set up (no level entered and the
// music switch never written), everything is cleared except the consent answer, and the player
// starts with five hints. Once the menu has written its switch defaults it never clears again,
// so options, a hint earned in the menu and the consent answer all stay.
#include "engine/store/KeyValueStore.h"

namespace game {

inline constexpr int kStartingHints = 5;

// True when it cleared the store.
bool RunFirstRunReset(engine::KeyValueStore& store);

} // namespace game
