#pragma once
// The persisted key-value store: strings, 32-bit integers and 32-bit floats under string keys.
// Reads of a missing key give the kind's default; writes are visible at once and become durable
// only at Save(), which is all-or-nothing.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class KeyValueStore {
public:
    using Value = std::variant<std::string, std::int32_t, float>;
    using EntryMap = std::map<std::string, Value, std::less<>>;

    // A store kept only in memory; Save() succeeds and writes nothing.
    KeyValueStore();
    // A store backed by the SQLite file at `file`, whose missing parent folders are created. A file
    // that is not a readable store is moved aside under a new name, reported once on standard
    // error, and the store starts fresh. A file that cannot be read for another reason (another
    // program holds it locked) is reported and left alone: the store starts fresh and refuses
    // to save over it.
    explicit KeyValueStore(std::filesystem::path file);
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
    // Makes every write so far durable. Returns false (and reports on standard error) when the
    // file could not be written; what was durable before stays durable, and the values in memory
    // stay as they are, to be written by the next Save().
    bool Save();

    const EntryMap& Entries() const { return entries_; }

    enum class ReadOutcome {
        Read,
        Damaged,     // the file is not a store, or a damaged one
        Unavailable, // the file could not be read now (missing, locked, input-output error)
    };
    // Reads the store file at `file` into `entries`; on failure says why in `error`. Reading may
    // roll back a save that was cut short, as every reader of the file must; nothing else in the
    // file changes.
    static ReadOutcome ReadFile(const std::filesystem::path& file, EntryMap& entries, std::string& error);

private:
    template <typename T, typename V> void Put(std::string_view key, V value);
    void Load();

    EntryMap entries_;
    std::filesystem::path file_;
    bool unsaved_ = false;
    // Why saves to `file_` are refused, e.g. an unreadable store that could not be moved aside
    // and must not be overwritten.
    std::string saveRefusal_;
};

} // namespace engine
