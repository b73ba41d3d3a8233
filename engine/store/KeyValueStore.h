#pragma once
// The persisted key-value store: strings, 32-bit integers and 32-bit floats under string keys.
// Reads of a missing key give the kind's default; writes are visible at once and become durable
// only at Save(), which is all-or-nothing.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class KeyValueStore {
public:
    using Value = std::variant<std::string, std::int32_t, float>;

    // A store kept only in memory; Save() succeeds and writes nothing.
    KeyValueStore();
    // A store backed by the SQLite file at `file`. A file that cannot be read as a store is moved
    // aside under a new name, reported once on standard error, and the store starts fresh.
    explicit KeyValueStore(std::filesystem::path file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    std::string GetString(std::string_view key) const;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);

    void DeleteAll();
    // Makes every write so far durable. Returns false (and reports on standard error) when the
    // file could not be written; what was durable before stays durable.
    bool Save();

    const std::map<std::string, Value, std::less<>>& Entries() const { return entries_; }
    const std::filesystem::path& File() const { return file_; }

private:
    struct Database;
    std::map<std::string, Value, std::less<>> entries_;
    std::filesystem::path file_;
    std::unique_ptr<Database> database_;
};

} // namespace engine
