#pragma once
// The persisted key-value store: strings, 32-bit integers and 32-bit floats under string keys.
// Reads of a missing key give the kind's default; writes are visible at once and become durable
// only at Save(), which is all-or-nothing and writes only the keys changed since the last save, so
// that two runs sharing one store keep each other's progress.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/StoreBackend.h"

namespace engine {

class KeyValueStore {
public:
    using Value = StoreValue;
    using EntryMap = StoreEntries;

    // A store kept only in memory; Save() succeeds and writes nothing.
    KeyValueStore();
    // A store that starts with what `backend` holds and saves through it.
    explicit KeyValueStore(std::unique_ptr<StoreBackend> backend);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A value stored under another kind reads as the default of the kind asked for.
    std::string GetString(std::string_view key) const;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);

    void DeleteAll();
    // Makes every write so far durable. Returns false (the backend reports why) when it could not;
    // what was durable before stays durable, and the values in memory stay as they are, to be
    // written by the next Save().
    bool Save();

    const EntryMap& Entries() const { return entries_; }
    // Moves on at every write and delete to a number that no other store, and no earlier state of
    // this one, has had: a value read together with the version stays true while it is the same.
    std::uint64_t Version() const { return version_; }

private:
    static std::uint64_t NextVersion();

    template <typename T, typename V> void Put(std::string_view key, V value);

    EntryMap entries_;
    std::unique_ptr<StoreBackend> backend_;
    StoreChanges changes_;
    std::uint64_t version_ = NextVersion();
};

} // namespace engine
