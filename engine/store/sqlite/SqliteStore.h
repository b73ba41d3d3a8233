#pragma once
// A store kept in an SQLite file, marked with the application's own id so that no other
// program's database is ever taken for one.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/store/StoreBackend.h"

namespace engine {

class SqliteStore : public StoreBackend {
public:
    SqliteStore(std::filesystem::path file, std::int32_t applicationId);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // Creates the file's missing parent folders, and says once when another run uses them too. A file that is
    // not a readable store is moved aside under a new name, reported once on standard error, and the store
    // starts fresh. A file that cannot be read for another reason (another program holds it locked) is
    // reported and left alone: the store starts fresh and refuses to save over it.
    StoreEntries Load() override;
    // Reports (see OnFailure), once for a fault that lasts, when the file could not be written.
    bool Save(const std::function<void(StoreEntries&, bool)>& edit, StoreEntries& entries) override;

    const std::filesystem::path& File() const { return file_; }

    enum class ReadOutcome {
        Read,
        Damaged,     // the file is not a store, or a damaged one
        Unavailable, // the file could not be read now (missing, locked, input-output error)
    };
    // Reads the store file at `file` into `entries`; on failure says why in `error`. A row of a
    // kind or value that no store writes is left out and named in `error`, and the rest is Read. Reading may
    // roll back a save that was cut short, as every reader of the file must; nothing else in the
    // file changes.
    static ReadOutcome ReadFile(const std::filesystem::path& file, std::int32_t applicationId,
                                StoreEntries& entries, std::string& error);

private:
    void NoteOtherRuns();

    std::filesystem::path file_;
    std::int32_t applicationId_;
    // Why saves to `file_` are refused, e.g. an unreadable store that could not be moved aside
    // and must not be overwritten.
    std::string saveRefusal_;
    std::string reportedFailure_;
    int folderLock_ = -1;
};

} // namespace engine
