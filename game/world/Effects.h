#pragma once
// Whether visual effects (sparks, the beam's flowing texture, the ambient effects) are shown. The
// options screen writes "yes" or "no"; a store that was never written means on. Callers ask at
// every use, so a change from the options screen shows at once.
#include <cstdint>
#include <string_view>

#include "engine/store/KeyValueStore.h"
#include "game/world/StoreKeys.h"

namespace game {

constexpr bool EffectsOn(std::string_view storedValue) {
    return storedValue == stored::Yes || storedValue.empty();
}

// Sparks ask at every beam that stops, thousands of times a frame: the setting is read from the
// store again only once the store has changed.
inline bool EffectsOn(const engine::KeyValueStore& store) {
    thread_local std::uint64_t readAt = 0; // no store's version
    thread_local bool on = true;
    if (store.Version() != readAt) {
        on = EffectsOn(store.GetString(key::Effects));
        readAt = store.Version();
    }
    return on;
}

} // namespace game
