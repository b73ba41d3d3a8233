/*
 * Answers reads from a map in memory and touches the backend only at construction and in Save.
 * Each write updates the map and notes its key among the pending changes. Save hands over both,
 * since the changes name keys but carry no values.
 */
#include "engine/store/KeyValueStore.h"

#include <atomic>

namespace engine {

std::uint64_t KeyValueStore::NextVersion() {
    // Shared by all stores, and atomic so that stores on different threads cannot draw the same
    // number.
    static std::atomic<std::uint64_t> last{0}; // 0 is no store's
    return ++last;
}

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(std::unique_ptr<StoreBackend> backend) : backend_(std::move(backend)) {
    if (backend_) entries_ = backend_->Load();
}

KeyValueStore::~KeyValueStore() = default;

std::string KeyValueStore::GetString(std::string_view key) const {
    auto entry = entries_.find(key);
    // get_if gives null for another kind, so a mismatch ends in the default like a missing key.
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

template <typename T, typename V> void KeyValueStore::Put(std::string_view key, V value) {
    version_ = NextVersion();
    auto entry = entries_.find(key);
    // Looking first avoids building a string for a key already noted.
    if (!changes_.keys.contains(key)) changes_.keys.emplace(key);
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

void KeyValueStore::DeleteAll() {
    version_ = NextVersion();
    entries_.clear();
    changes_.deletedAll = true;
    // Keys noted earlier are covered by deletedAll. Writing "a", deleting all and writing "b"
    // leaves deletedAll with just "b".
    changes_.keys.clear();
}

bool KeyValueStore::Save() {
    if (changes_.Empty()) return true;
    // Returning before the reset keeps the changes pending for the next Save; without a backend
    // they are simply dropped.
    if (backend_ && !backend_->Save(entries_, changes_)) return false;
    changes_ = {};
    return true;
}

} // namespace engine
