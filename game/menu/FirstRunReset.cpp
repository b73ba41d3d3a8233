#include "game/menu/FirstRunReset.h"

#include "game/world/StoreKeys.h"

namespace game {

namespace {

bool IsPerLevel(std::string_view key) {
    for (std::string_view prefix : {key::LevelCompleted, key::LevelTime, key::LevelAttempts, key::LevelHints})
        if (key.starts_with(prefix)) return true;
    return false;
}

// Whether a store holds nothing a player would miss. Any row under "Level" or "MusicStr", of any
// kind and value but the defaults a new store reads, and any per-level row, is progress: a store
// whose "Level" row has another kind still holds completed levels, and one cut short between a
// level's first attempt and its "Level" save holds that attempt.
bool NothingToKeep(const engine::StoreEntries& entries) {
    for (const auto& [name, value] : entries) {
        if (IsPerLevel(name)) return false;
        if (name == key::HighestLevel && value != engine::StoreValue(std::int32_t{0})) return false;
        if (name == key::MusicSwitch && value != engine::StoreValue(std::string())) return false;
    }
    return true;
}

} // namespace

bool RunFirstRunReset(engine::KeyValueStore& store) {
    engine::StoreEntries fresh;
    for (std::string_view kept : {key::ConsentAnswered, key::ConsentGiven})
        if (auto entry = store.Entries().find(kept); entry != store.Entries().end()) fresh.insert(*entry);
    fresh.insert_or_assign(std::string(key::HintBalance), std::int32_t{kStartingHints});
    if (!store.ReplaceAllIf(NothingToKeep, std::move(fresh))) return false;
    store.Save();
    return true;
}

} // namespace game
