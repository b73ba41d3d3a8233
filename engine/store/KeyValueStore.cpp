/*
 * Keeps the entries in memory and folds this run's changes into the file at Save. Three pieces of
 * state work together: entries_ is what readers see, synced_ is the base that changes are counted
 * from, and changed_ names the keys written since. Save hands Fold to the backend, which applies
 * it to what the file holds at that moment, and the result becomes the new entries_ and synced_.
 */
#include "engine/store/KeyValueStore.h"

#include <atomic>

namespace engine {

// One counter serves all stores in the process, so two stores never share a number.
std::uint64_t KeyValueStore::NextVersion() {
    static std::atomic<std::uint64_t> last{0}; // 0 is no store's
    return ++last;
}

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(std::unique_ptr<StoreBackend> backend, const StoreMerge* merge)
    : backend_(std::move(backend)), merge_(merge) {
    if (backend_) entries_ = backend_->Load();
    synced_ = entries_;
}

KeyValueStore::~KeyValueStore() = default;

std::string KeyValueStore::GetString(std::string_view key) const {
    auto entry = entries_.find(key);
    const std::string* value = entry == entries_.end() ? nullptr : std::get_if<std::string>(&entry->second);
    return value ? *value : std::string();
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t fallback) const {
    auto entry = entries_.find(key);
    const std::int32_t* value = entry == entries_.end() ? nullptr : std::get_if<std::int32_t>(&entry->second);
    return value ? *value : fallback;
}

float KeyValueStore::GetFloat(std::string_view key) const {
    auto entry = entries_.find(key);
    const float* value = entry == entries_.end() ? nullptr : std::get_if<float>(&entry->second);
    return value ? *value : 0.0f;
}

// The key is marked as changed even when the value is equal to the old one, so it still takes part
// in the next fold.
template <typename T, typename V> void KeyValueStore::Put(std::string_view key, V value) {
    version_ = NextVersion();
    auto entry = entries_.find(key);
    if (!changed_.contains(key)) changed_.emplace(key);
    if (entry == entries_.end()) {
        entries_.emplace(std::string(key), T(value));
    } else if (T* held = std::get_if<T>(&entry->second)) {
        *held = value; // keeps a string's buffer
    } else {
        entry->second = T(value);
    }
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Put<std::string>(key, value);
}
void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    Put<std::int32_t>(key, value);
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
    Put<float>(key, value);
}

bool KeyValueStore::ReplaceAllIf(Condition condition, EntryMap replacement) {
    if (!condition(entries_)) return false;
    version_ = NextVersion();
    entries_ = std::move(replacement);
    // Should the file hold more by the save, the keys the reset deleted stay there, and the
    // differences fold in counted from the replacement.
    synced_ = entries_;
    // Every key of the replacement counts as written, so it is folded in even if the condition
    // fails for the file. An empty replacement leaves no changed keys; replaceIf_ alone then makes
    // Save go ahead.
    changed_.clear();
    for (const auto& entry : entries_)
        changed_.insert(entry.first);
    replaceIf_ = std::move(condition);
    return true;
}

namespace {

const StoreValue* Find(const StoreEntries& entries, std::string_view key) {
    auto entry = entries.find(key);
    return entry == entries.end() ? nullptr : &entry->second;
}

} // namespace

// Without a merge, a run that loaded a=1, b=2 and wrote a=3 turns a file now holding a=1, b=5 into
// a=3, b=5: b was not written here, so the other run's value stays.
void KeyValueStore::Fold(EntryMap& file, bool found) const {
    // A file without a store (made anew, or replaced since) gets everything this run knows.
    if (!found) file = synced_;
    if (replaceIf_ && replaceIf_(file)) {
        file = entries_;
        return;
    }
    // Each merge sees the file as it was, not as earlier keys in this loop left it, so the order
    // of keys does not matter.
    const EntryMap before = file;
    for (const std::string& key : changed_) {
        const StoreValue* mine = Find(entries_, key);
        std::optional<StoreValue> value = merge_ ? merge_->Merge(key, Find(synced_, key), mine, before)
                                          : mine ? std::optional<StoreValue>(*mine)
                                                 : std::nullopt;
        if (value)
            file.insert_or_assign(key, std::move(*value));
        else
            file.erase(key);
    }
}

bool KeyValueStore::Save() {
    if (changed_.empty() && !replaceIf_) return true;
    if (backend_) {
        EntryMap file;
        // A failure returns before any member changes, so the changed keys and a waiting reset
        // remain for the next Save.
        if (!backend_->Save([this](EntryMap& held, bool found) { Fold(held, found); }, file)) return false;
        version_ = NextVersion();
        // Taken before the step below, so that the base holds the file's values even for keys each
        // run keeps as its own.
        synced_ = file;
        if (merge_) {
            // For the keys a run has to itself, the file's values are dropped and those in memory
            // kept.
            std::erase_if(file, [&](const auto& entry) { return merge_->RunsOwn(entry.first); });
            for (const auto& entry : entries_)
                if (merge_->RunsOwn(entry.first)) file.insert(entry);
        }
        entries_ = std::move(file);
    } else {
        synced_ = entries_;
    }
    changed_.clear();
    replaceIf_ = nullptr;
    return true;
}

} // namespace engine
