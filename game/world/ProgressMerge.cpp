/*
 * Settles one key at a time from three values: the one this run last synced, the one it holds now
 * and the one in the file. The first rule that fits the key decides, and a key that no rule names
 * takes this run's value. An empty result means that the side whose value was chosen has none.
 */
#include "game/world/ProgressMerge.h"

#include <algorithm>

#include "game/world/StoreKeys.h"

namespace game {

namespace {

template <typename T> T ValueOr(const engine::StoreValue* value, T fallback) {
    // A missing value and one of another type both end in the fallback.
    const T* held = value ? std::get_if<T>(value) : nullptr;
    return held ? *held : fallback;
}

const engine::StoreValue* Find(const engine::StoreEntries& entries, std::string_view key) {
    auto entry = entries.find(key);
    return entry == entries.end() ? nullptr : &entry->second;
}

// The level number after a per-level prefix, as long as `key` is one.
std::string_view LevelOf(std::string_view key, std::string_view prefix) {
    // A key that is the bare prefix also gives an empty view, so callers treat it as not belonging
    // to any level.
    return key.starts_with(prefix) ? key.substr(prefix.size()) : std::string_view();
}

bool CompletedIn(const engine::StoreEntries& entries, std::string_view level) {
    return ValueOr<std::string>(Find(entries, std::string(key::LevelCompleted) + std::string(level)), "") ==
           stored::Yes;
}

// This run's difference added to the file's value, for a key of kind T.
template <typename T>
std::optional<engine::StoreValue> Added(const engine::StoreValue* synced, const engine::StoreValue* mine,
                                        const engine::StoreValue* file) {
    // Without a value of its own this run yields nothing, even if the file holds one; a value of
    // another type is passed on unchanged.
    if (!mine || !std::holds_alternative<T>(*mine)) return mine ? std::optional(*mine) : std::nullopt;
    // Missing values count as zero. With 5 synced, 3 now and 7 in the file, the result is 7 + (3 -
    // 5) = 5, so both runs' changes survive.
    return engine::StoreValue(ValueOr<T>(file, T{}) + (std::get<T>(*mine) - ValueOr<T>(synced, T{})));
}

} // namespace

std::optional<engine::StoreValue> ProgressMerge::Merge(std::string_view key, const engine::StoreValue* synced,
                                                       const engine::StoreValue* mine,
                                                       const engine::StoreEntries& file) const {
    const engine::StoreValue* held = Find(file, key);
    if (key == key::HighestLevel)
        return engine::StoreValue(std::max(ValueOr<std::int32_t>(held, 0), ValueOr<std::int32_t>(mine, 0)));
    if (key == key::HintBalance) return Added<std::int32_t>(synced, mine, held);
    if (!LevelOf(key, key::LevelCompleted).empty()) {
        // A "yes" in the file wins even over a "no" from this run.
        if (ValueOr<std::string>(held, "") == stored::Yes) return *held;
        return mine ? std::optional(*mine) : std::nullopt;
    }
    // The file's entries must not yet include this run's own completion of the level, or its last
    // attempts, hints and time would be dropped below.
    for (std::string_view prefix : {key::LevelAttempts, key::LevelHints, key::LevelTime}) {
        const std::string_view level = LevelOf(key, prefix);
        if (level.empty()) continue;
        // Another game completed the level since: its results are final.
        if (CompletedIn(file, level)) return held ? std::optional(*held) : std::nullopt;
        // The type must match the stored one, otherwise Added hands back this run's value without
        // adding.
        return prefix == key::LevelTime ? Added<float>(synced, mine, held)
                                        : Added<std::int32_t>(synced, mine, held);
    }
    return mine ? std::optional(*mine) : std::nullopt;
}

bool ProgressMerge::RunsOwn(std::string_view key) const {
    return key == key::Ready || key == key::MusicStarted;
}

const engine::StoreMerge& ProgressMerging() {
    // Built on the first call and kept until the program ends, so stores may hold on to the
    // reference.
    static const ProgressMerge merge;
    return merge;
}

} // namespace game
