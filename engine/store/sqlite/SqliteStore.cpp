#include "engine/store/sqlite/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <system_error>
#include <vector>

// The file is an SQLite database with one table, entries(key, kind, value), kind being "string",
// "int" or "float". It uses the rollback journal rather than WAL: every save is one transaction,
// made atomic by the journal, and at rest the store is a single file with no -wal or -shm beside
// it, so that moving an unreadable store aside takes all of it. WAL would buy concurrent readers,
// which a game saving a few rows now and then does not need. A commit ends when the journal is
// deleted, and synchronous=EXTRA syncs that deletion to the folder before the save returns: with
// FULL a power cut could bring the journal back and roll a returned save back. Each save opens the file
// afresh, so a vanished folder or a file replaced by something else shows up as a failed save instead of
// writes into an unlinked file.

namespace engine {

namespace {

// Long enough to outlast another instance's save, short enough not to stall the start.
constexpr int BusyTimeoutMs = 500;

class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close(handle_); }

    bool Open(const std::filesystem::path& file, int flags, std::string& error) {
        if (sqlite3_open_v2(file.c_str(), &handle_, flags, nullptr) != SQLITE_OK) return Fail(error);
        sqlite3_busy_timeout(handle_, BusyTimeoutMs);
        return true;
    }
    bool Run(const char* sql, std::string& error) {
        return sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || Fail(error);
    }
    bool Prepare(const char* sql, sqlite3_stmt*& statement, std::string& error) {
        return sqlite3_prepare_v2(handle_, sql, -1, &statement, nullptr) == SQLITE_OK || Fail(error);
    }
    bool Fail(std::string& error) {
        error = handle_ ? sqlite3_errmsg(handle_) : "out of memory";
        lastError_ = handle_ ? sqlite3_errcode(handle_) : SQLITE_NOMEM;
        systemErrno_ = handle_ ? sqlite3_system_errno(handle_) : 0;
        return false;
    }
    // Whether the last failure says the file's content is bad, rather than that it could not be
    // read at the moment.
    bool FailedOnContent() const { return lastError_ == SQLITE_NOTADB || lastError_ == SQLITE_CORRUPT; }
    int LastError() const { return lastError_; }
    // The operating system's error number behind the last failure, 0 when there was none.
    int SystemErrno() const { return systemErrno_; }

private:
    sqlite3* handle_ = nullptr;
    int lastError_ = SQLITE_OK;
    int systemErrno_ = 0;
};

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle_); }
    sqlite3_stmt*& Handle() { return handle_; }
    operator sqlite3_stmt*() const { return handle_; }

private:
    sqlite3_stmt* handle_ = nullptr;
};

// The single integer or text that a query such as a pragma answers.
bool QueryOne(Connection& db, const char* sql, std::int64_t* number, std::string* text, std::string& error) {
    Statement statement;
    if (!db.Prepare(sql, statement.Handle(), error)) return false;
    if (int step = sqlite3_step(statement); step != SQLITE_ROW) {
        if (step == SQLITE_DONE) {
            error = std::string("no answer to ") + sql;
            return false;
        }
        return db.Fail(error);
    }
    if (number) *number = sqlite3_column_int64(statement, 0);
    if (text) {
        const unsigned char* value = sqlite3_column_text(statement, 0);
        *text = value ? reinterpret_cast<const char*>(value) : "";
    }
    return true;
}

bool ReadValue(sqlite3_stmt* row, std::string_view kind, StoreValue& value) {
    int type = sqlite3_column_type(row, 2);
    if (kind == "string" && type == SQLITE_TEXT) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        value = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
        return true;
    }
    if (kind == "int" && type == SQLITE_INTEGER) {
        std::int64_t number = sqlite3_column_int64(row, 2);
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        value = static_cast<std::int32_t>(number);
        return true;
    }
    // SQLite keeps no NaN: binding one stores NULL, so NULL is how a NaN comes back.
    if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_NULL)) {
        value = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                    : static_cast<float>(sqlite3_column_double(row, 2));
        return true;
    }
    return false;
}

void BindValue(sqlite3_stmt* statement, const StoreValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(statement, 2, "string", -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_text(statement, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(statement, 3, *number);
    } else {
        sqlite3_bind_text(statement, 2, "float", -1, SQLITE_STATIC);
        sqlite3_bind_double(statement, 3, std::get<float>(value));
    }
}

// Runs `statement` once for `key`, binding its value when it has one.
bool StepFor(Connection& db, sqlite3_stmt* statement, std::string_view key, const StoreValue* value,
             std::string& error) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) BindValue(statement, *value);
    return sqlite3_step(statement) == SQLITE_DONE ? sqlite3_reset(statement) == SQLITE_OK : db.Fail(error);
}

constexpr const char* kKeylessRow = "an entry has no key";

// Every row of the table of entries; a row of a kind or value that no store writes is left out
// and its key added to `unreadable`, since one odd row must not cost the player every other key.
bool ReadRows(Connection& db, StoreEntries& entries, std::vector<std::string>& unreadable,
              std::string& error) {
    Statement rows;
    if (!db.Prepare("SELECT key, kind, value FROM entries", rows.Handle(), error)) return false;
    int step;
    while ((step = sqlite3_step(rows)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(rows, 0);
        const unsigned char* kind = sqlite3_column_text(rows, 1);
        if (!key) {
            error = kKeylessRow;
            return false;
        }
        std::string name(reinterpret_cast<const char*>(key),
                         static_cast<std::size_t>(sqlite3_column_bytes(rows, 0)));
        StoreValue value;
        if (!kind || !ReadValue(rows, reinterpret_cast<const char*>(kind), value)) {
            unreadable.push_back(std::move(name));
            continue;
        }
        entries.insert_or_assign(std::move(name), std::move(value));
    }
    return step == SQLITE_DONE || db.Fail(error);
}

// Saves inside one transaction that holds the file's write lock from the read of what the file
// holds to the commit, so that no other run's save falls between them.
bool WriteFile(const std::filesystem::path& file, std::int32_t applicationId,
               const std::function<void(StoreEntries&, bool)>& edit, StoreEntries& entries, Connection& db,
               std::string& error) {
    std::error_code status;
    // A folder deleted while the game runs is made again, and gets everything this run holds.
    if (file.has_parent_path() && !std::filesystem::exists(file.parent_path(), status) &&
        !std::filesystem::is_symlink(file.parent_path(), status))
        std::filesystem::create_directories(file.parent_path(), status);
    if (std::filesystem::is_symlink(file, status)) {
        error = "it is a symbolic link, which the store is never opened through";
        return false;
    }
    if (std::filesystem::exists(file, status) && !std::filesystem::is_regular_file(file, status)) {
        error = "it is not a regular file";
        return false;
    }
    std::int64_t tables = 0;
    if (!db.Open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, error) ||
        !db.Run("PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA", error) ||
        !db.Run("BEGIN IMMEDIATE", error) ||
        !QueryOne(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'entries'", &tables, nullptr, error)) {
        return false;
    }
    // Any failure from here leaves the transaction open; closing the connection rolls it back.
    entries.clear();
    std::vector<std::string> unreadable;
    if (tables != 0 && !ReadRows(db, entries, unreadable, error)) return false;
    const StoreEntries before = entries;
    edit(entries, tables != 0);
    Statement upsert, remove;
    bool written =
        db.Run("CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)"
               " WITHOUT ROWID",
               error) &&
        db.Run(("PRAGMA application_id=" + std::to_string(applicationId)).c_str(), error) &&
        db.Prepare("INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)", upsert.Handle(),
                   error) &&
        db.Prepare("DELETE FROM entries WHERE key = ?1", remove.Handle(), error);
    for (auto entry = entries.begin(); written && entry != entries.end(); ++entry) {
        auto held = before.find(entry->first);
        if (held == before.end() || held->second != entry->second)
            written = StepFor(db, upsert, entry->first, &entry->second, error);
    }
    for (auto entry = before.begin(); written && entry != before.end(); ++entry) {
        if (!entries.contains(entry->first)) written = StepFor(db, remove, entry->first, nullptr, error);
    }
    return written && db.Run("COMMIT", error);
}

// Why a store could not be opened, read or saved, in the player's words where the cause is one
// they can mend; empty when none of these is the cause.
std::string PlaceFault(const std::filesystem::path& file) {
    std::error_code status;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const std::filesystem::path journal = file.string() + "-journal";
    if (std::filesystem::is_symlink(file, status))
        return file.string() + " is a symbolic link, which the store is never opened through";
    if (std::filesystem::is_directory(file, status)) return file.string() + " is a folder, not a file";
    if (std::filesystem::is_symlink(folder, status) && !std::filesystem::exists(folder, status))
        return "the folder " + folder.string() + " is a symbolic link to nothing";
    if (std::filesystem::exists(folder, status) && !std::filesystem::is_directory(folder, status))
        return folder.string() + " is not a folder";
    if (std::filesystem::is_directory(journal, status))
        return "the journal " + journal.string() + " is a folder, not a file";
    return "";
}

// Why a save failed.
std::string SaveFailure(const std::filesystem::path& file, const Connection& db, const std::string& error) {
    std::error_code status;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (std::string fault = PlaceFault(file); !fault.empty()) return fault;
    if (!std::filesystem::exists(folder, status))
        return "the folder " + folder.string() + " could not be made";
    const int cause = db.SystemErrno();
    if (cause == ENOSPC || db.LastError() == SQLITE_FULL) return "the disk is full";
    const bool fileExists = std::filesystem::exists(file, status);
    if (fileExists && access(file.c_str(), W_OK) != 0) return "the file " + file.string() + " is read-only";
    if (cause == EROFS || cause == EACCES || cause == EPERM || access(folder.c_str(), W_OK) != 0 ||
        db.LastError() == SQLITE_READONLY)
        return (fileExists && access(folder.c_str(), W_OK) == 0 ? "the file " + file.string()
                                                                : "the folder " + folder.string()) +
               " is read-only";
    rlimit fileSize{};
    if (cause == EFBIG || (db.LastError() == SQLITE_IOERR && getrlimit(RLIMIT_FSIZE, &fileSize) == 0 &&
                           fileSize.rlim_cur != RLIM_INFINITY))
        return "a limit on the size of files (ulimit -f) keeps the file from growing";
    return error;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Renames without ever replacing what is at `to`; false with errno EEXIST when something is.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef __EMSCRIPTEN__
    // The browser's file system has neither RENAME_NOREPLACE nor hard links, and a page runs one
    // thread, so nothing can appear at `to` between the look and the rename.
    if (access(to.c_str(), F_OK) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(from.c_str(), to.c_str()) == 0;
#else
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without RENAME_NOREPLACE still refuse to link over an existing name.
    return link(from.c_str(), to.c_str()) == 0 && unlink(from.c_str()) == 0;
#endif
}

// Moves `file` to a name no earlier kept file has, with its journal files; empty on failure.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
    const std::string stem = file.string() + ".corrupt-" + UtcStamp();
    for (int attempt = 1; attempt < 10000; ++attempt) {
        std::filesystem::path target = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        if (RenameNoReplace(file, target)) {
            for (const char* side : {"-journal", "-wal", "-shm"}) {
                std::filesystem::path from = file.string() + side;
                if (access(from.c_str(), F_OK) == 0 && !RenameNoReplace(from, target.string() + side)) {
                    // A stray journal must not be played back into the fresh store.
                    std::error_code ignored;
                    std::filesystem::remove(from, ignored);
                }
            }
            return target;
        }
        if (errno != EEXIST) {
            error = std::strerror(errno);
            return {};
        }
    }
    error = "every new name is taken";
    return {};
}

} // namespace

SqliteStore::SqliteStore(std::filesystem::path file, std::int32_t applicationId)
    : file_(std::move(file)), applicationId_(applicationId) {}

SqliteStore::~SqliteStore() {
    if (folderLock_ >= 0) close(folderLock_);
}

// Every run holds a shared lock on the store's folder; one that cannot take it exclusively for a
// moment knows another run is there. The lock is on the folder, not the file, because SQLite's
// own locks on the file are dropped whenever any descriptor of it is closed.
void SqliteStore::NoteOtherRuns() {
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
    folderLock_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderLock_ < 0) return;
    if (flock(folderLock_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        Log::Write(
            "another game is already using the data folder ", folder,
            "; their saves are merged, and each shows what the other saved from its own next save on.");
    flock(folderLock_, LOCK_SH);
}

StoreEntries SqliteStore::Load() {
    StoreEntries entries;
    std::error_code status;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), status);
    NoteOtherRuns();
    if (std::filesystem::is_symlink(file_, status)) {
        saveRefusal_ = PlaceFault(file_);
        ReportFailure(
            "the progress store ", file_,
            " is a symbolic link, which the store is never opened through; play goes on with a fresh "
            "store that will not be saved.");
        return entries;
    }
    if (!std::filesystem::is_regular_file(file_, status)) return entries;
    std::string reason;
    ReadOutcome outcome = ReadFile(file_, applicationId_, entries, reason);
    if (outcome == ReadOutcome::Unavailable)
        if (std::string fault = PlaceFault(file_); !fault.empty()) reason = fault;
    if (outcome == ReadOutcome::Read) {
        if (!reason.empty()) Log::Write("in the progress store ", file_, ", ", reason, ".");
        return entries;
    }
    if (outcome == ReadOutcome::Unavailable) {
        saveRefusal_ = "it could not be read at the start, and saving would replace it";
        ReportFailure("the progress store ", file_, " cannot be read now (", reason,
                      "); play goes on with a fresh store that will not be saved over it.");
        return entries;
    }
    std::string moveError;
    std::filesystem::path kept = MoveAside(file_, moveError);
    if (kept.empty()) {
        saveRefusal_ = "the unreadable store there could not be moved aside (" + moveError + ")";
        ReportFailure("the progress store ", file_, " cannot be read (", reason,
                      ") and could not be moved aside (", moveError,
                      "); play goes on with a fresh store that will not be saved.");
        return entries;
    }
    ReportFailure("the progress store ", file_, " cannot be read (", reason, "); it was moved to ", kept,
                  " and play goes on with a fresh store.");
    return entries;
}

SqliteStore::ReadOutcome SqliteStore::ReadFile(const std::filesystem::path& file, std::int32_t applicationId,
                                               StoreEntries& entries, std::string& error) {
    entries.clear();
    error.clear();
    Connection db;
    auto failed = [&] {
        entries.clear();
        return db.FailedOnContent() ? ReadOutcome::Damaged : ReadOutcome::Unavailable;
    };
    auto damaged = [&](std::string reason) {
        entries.clear();
        error = std::move(reason);
        return ReadOutcome::Damaged;
    };
    std::string integrity;
    std::int64_t schemaObjects = 0;
    std::int64_t foundId = 0;
    // One read transaction, so that no other program's save slips in between the checks.
    if (!db.Open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, error) || !db.Run("BEGIN", error) ||
        !QueryOne(db, "PRAGMA quick_check", nullptr, &integrity, error) ||
        !QueryOne(db, "SELECT count(*) FROM sqlite_schema", &schemaObjects, nullptr, error) ||
        !QueryOne(db, "PRAGMA application_id", &foundId, nullptr, error)) {
        return failed();
    }
    if (integrity != "ok") return damaged("damaged: " + integrity);
    // An empty database is what a save cut short before its first commit leaves: a fresh store.
    if (schemaObjects == 0) return ReadOutcome::Read;
    if (foundId != applicationId) return damaged("it is an SQLite database of some other program");
    std::vector<std::string> unreadable;
    if (!ReadRows(db, entries, unreadable, error)) {
        if (error == kKeylessRow) return damaged(error);
        if (db.LastError() == SQLITE_ERROR) return damaged("it has no table of entries (" + error + ")");
        return failed();
    }
    error.clear();
    for (const std::string& key : unreadable)
        error += (error.empty() ? "" : ", ") + ("\"" + key + "\"");
    if (!error.empty())
        error = "the value under " + error + " is of a kind no store writes; it reads as never written";
    return ReadOutcome::Read;
}

bool SqliteStore::Save(const std::function<void(StoreEntries&, bool)>& edit, StoreEntries& entries) {
    std::string error = saveRefusal_;
    if (error.empty()) {
        Connection db;
        if (WriteFile(file_, applicationId_, edit, entries, db, error)) {
            reportedFailure_.clear();
            return true;
        }
        error = SaveFailure(file_, db, error);
    }
    // A fault that lasts fails every save of the run; saying so once is enough.
    if (error != reportedFailure_)
        ReportFailure("could not save the progress store ", file_, ": ", error,
                      "; what was saved before is kept, and the changes since stay in memory only.");
    reportedFailure_ = error;
    return false;
}

} // namespace engine
