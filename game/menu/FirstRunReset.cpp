/*
 * Decides from two stored values whether the store is still unused, and if so wipes it around the
 * consent values, which are lifted out first and put back afterwards.
 */
#include "game/menu/FirstRunReset.h"

#include <optional>

#include "game/world/StoreKeys.h"

namespace game {

namespace {

// Tells an absent key from a stored 0, so that an unanswered question stays absent after the
// reset.
std::optional<std::int32_t> KeptInt(const engine::KeyValueStore& store, std::string_view key) {
    if (!store.Entries().contains(key)) return std::nullopt;
    return store.GetInt(key);
}

} // namespace

bool RunFirstRunReset(engine::KeyValueStore& store) {
    if (store.GetInt(key::HighestLevel) != 0 || !store.GetString(key::MusicSwitch).empty()) return false;
    const std::optional<std::int32_t> answered = KeptInt(store, key::ConsentAnswered);
    const std::optional<std::int32_t> given = KeptInt(store, key::ConsentGiven);
    // Both consent values must be read before this call, which removes them too.
    store.DeleteAll();
    if (answered) store.SetInt(key::ConsentAnswered, *answered);
    if (given) store.SetInt(key::ConsentGiven, *given);
    store.SetInt(key::HintBalance, kStartingHints);
    store.Save();
    return true;
}

} // namespace game
