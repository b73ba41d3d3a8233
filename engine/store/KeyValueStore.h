#pragma once
// The persisted key-value store: strings, 32-bit integers and 32-bit floats under string keys.
// Reads of a missing key give the kind's default; writes are visible at once and become durable
// only at Save(), which is all-or-nothing and folds only the keys changed since the last save into
// what the file holds then (see StoreMerge), so that two runs sharing one store keep each other's
// progress; after a save the store holds what the file holds.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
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
    // A store that starts with what `backend` holds and saves through it; `merge` (which must
    // outlive the store) says how a changed key meets another run's value, and without one this
    // run's value replaces it.
    explicit KeyValueStore(std::unique_ptr<StoreBackend> backend, const StoreMerge* merge = nullptr);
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

    // The reset of a store that holds nothing worth keeping: when `condition` holds for what the
    // store holds, it becomes `replacement` and true is returned. The next successful Save() makes
    // the file so only if `condition` still holds for what the file holds at that moment (another
    // run may have played since); otherwise the file keeps its keys, and what the reset wrote and
    // this run wrote since fold into them as any change does, counted from the replacement.
    using Condition = std::function<bool(const EntryMap&)>;
    bool ReplaceAllIf(Condition condition, EntryMap replacement);
    // Makes every write so far durable, folded into what the file holds, and then holds what the
    // file holds, other runs' saves included. Returns false (the backend reports why) when it could
    // not; what was durable before stays durable, and the values in memory stay as they are, to be
    // written by the next Save().
    bool Save();

    const EntryMap& Entries() const { return entries_; }
    // Moves on at every write, reset and save to a number that no other store, and no earlier state of
    // this one, has had: a value read together with the version stays true while it is the same.
    std::uint64_t Version() const { return version_; }

private:
    static std::uint64_t NextVersion();

    template <typename T, typename V> void Put(std::string_view key, V value);
    // What this run's changes make of `file`, what the file holds at a save.
    void Fold(EntryMap& file, bool found) const;

    EntryMap entries_;
    // What the file held when this run last read or saved it.
    EntryMap synced_;
    std::unique_ptr<StoreBackend> backend_;
    const StoreMerge* merge_ = nullptr;
    // The keys written since the last save, and a reset that waits for it.
    std::set<std::string, std::less<>> changed_;
    Condition replaceIf_;
    std::uint64_t version_ = NextVersion();
};

} // namespace engine
