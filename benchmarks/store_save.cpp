// What one save of the progress store costs: the game's own save (a level start: an attempt and the
// highest level, folded into a store of 60 played levels), and the same two-row transaction in
// SQLite's durable forms side by side. With the rollback journal, synchronous=FULL syncs the file
// and the journal but not the journal's deletion, which ends the commit: a power cut can undo a save
// that returned. synchronous=EXTRA also syncs the folder after the deletion. WAL with FULL syncs its
// log at each commit; its checkpoint into the file is synced too, but it leaves -wal and -shm files
// beside the store at rest. Measured on the temporary folder's file system, which must be a disk.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "app/Identity.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "game/world/ProgressMerge.h"
#include "game/world/StoreKeys.h"

namespace {

namespace key = game::key;

std::filesystem::path Folder(const char* name) {
    const auto folder = std::filesystem::temp_directory_path() / "prism-relay-bench-store" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void GameSave(benchmark::State& state) {
    const auto file = engine::StoreFile(Folder("game"));
    engine::KeyValueStore store(std::make_unique<engine::SqliteStore>(file, app::kStoreMark),
                                &game::ProgressMerging());
    for (int level = 1; level <= 60; ++level) {
        store.SetString(key::PerLevel(key::LevelCompleted, level), "yes");
        store.SetFloat(key::PerLevel(key::LevelTime, level), 60.0f);
        store.SetInt(key::PerLevel(key::LevelAttempts, level), 2);
        store.SetInt(key::PerLevel(key::LevelHints, level), 1);
    }
    store.Save();
    int attempts = 0;
    for (auto _ : state) {
        store.SetInt(key::PerLevel(key::LevelAttempts, 61), ++attempts);
        store.SetInt(key::HighestLevel, 61);
        if (!store.Save()) state.SkipWithError("the save failed");
    }
}
BENCHMARK(GameSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same transaction the game's save runs, as it runs it: on a connection opened for the save and
// closed after it (so that in WAL the last close checkpoints the log into the file, synced), with the
// journal and sync pragmas of one form.
void SaveForm(benchmark::State& state, const char* pragmas) {
    const auto file = Folder(pragmas) / "progress.db";
    auto run = [&](const std::string& sql) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        if (sqlite3_exec(db, (std::string(pragmas) + "; " + sql).c_str(), nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
    };
    run("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID");
    int attempts = 0;
    for (auto _ : state) {
        run("BEGIN IMMEDIATE; INSERT OR REPLACE INTO entries VALUES ('count_61', 'int', " +
            std::to_string(++attempts) +
            "); INSERT OR REPLACE INTO entries VALUES ('Level', 'int', 61); COMMIT");
    }
}
BENCHMARK_CAPTURE(SaveForm, JournalFull, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(SaveForm, JournalExtra, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(SaveForm, WalFull, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
