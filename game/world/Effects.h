#pragma once
// Whether visual effects (sparks, the beam's flowing texture, the ambient effects) are shown. The
// options screen writes "yes" or "no"; a store that was never written means on. Callers ask at
// every use, so a change from the options screen shows at once.
#include <string_view>

#include "engine/store/KeyValueStore.h"
#include "game/world/StoreKeys.h"

namespace game {

constexpr bool EffectsOn(std::string_view storedValue) {
    return storedValue == stored::Yes || storedValue.empty();
}

inline bool EffectsOn(const engine::KeyValueStore& store) {
    return EffectsOn(store.GetString(key::Effects));
}

} // namespace game
