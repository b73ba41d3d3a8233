#pragma once
// Whether visual effects (sparks, the beam's flowing texture, the ambient effects) are shown. The
// options screen writes "yes" or "no"; a store that was never written means on. Callers ask at
// every use, so a change from the options screen shows at once.
#include <string_view>

#include "engine/store/KeyValueStore.h"

namespace game {

inline constexpr std::string_view EffectsKey = "Effects";

constexpr bool EffectsOn(std::string_view storedValue) {
    return storedValue == "yes" || storedValue.empty();
}

inline bool EffectsOn(const engine::KeyValueStore& store) {
    return EffectsOn(store.GetString(EffectsKey));
}

} // namespace game
