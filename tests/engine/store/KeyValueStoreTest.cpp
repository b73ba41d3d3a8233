/*
 * Runs KeyValueStore on real SQLite files in temporary folders, mostly saving with one store and
 * reading back with a fresh one, so that what counts is what reached the disk. File makes the
 * SqliteStore behind each of these stores, while damage is done behind its back with raw SQL, file
 * system calls or a second connection. Reports are read by capturing stderr, and each capture must
 * be taken back before the next begins. Three parameterised suites run one test body over a table
 * of faults, whose entries carry the functions that cause them.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "tests/support/TempFolder.h"

using engine::KeyValueStore;
using engine::SqliteStore;

namespace {

constexpr std::int32_t kMark = 0x54455354; // "TEST"

// The store in the SQLite file `file`, as a run opens it.
std::unique_ptr<engine::StoreBackend> File(const std::filesystem::path& file) {
    return std::make_unique<SqliteStore>(file, kMark);
}

// A store file that a run left holding `key` = `value` only.
void SaveOnly(const std::filesystem::path& file, const char* key, std::int32_t value) {
    KeyValueStore store(File(file));
    store.SetInt(key, value);
    ASSERT_TRUE(store.Save());
}

// The search goes on one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A failed ASSERT leaves only this helper; the calling test is marked as failed but goes on.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Finds only what was moved aside from a store named progress.db. The order of a directory listing
// is unspecified, so a caller that expects several files must sort them.
std::vector<std::filesystem::path> KeptFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("progress.db.corrupt-"))
            kept.push_back(entry.path());
    }
    return kept;
}

} // namespace

TEST(KeyValueStore, MissingKeysAndOtherKindsReadTheDefaultOfTheKindAsked) {
    // Without a backend the store still takes and returns values, and the Save at the end of the
    // test succeeds.
    KeyValueStore store;
    EXPECT_EQ(store.GetString("Effects"), "");
    EXPECT_EQ(store.GetInt("Level"), 0);
    EXPECT_EQ(store.GetInt("result_gdpr", 7), 7);
    EXPECT_EQ(store.GetFloat("Music"), 0.0f);

    store.SetInt("key", 3);
    // Nothing is converted between kinds: the int 3 reads neither as "3" nor as 3.0f.
    EXPECT_EQ(store.GetString("key"), "");
    EXPECT_EQ(store.GetFloat("key"), 0.0f);
    EXPECT_EQ(store.GetInt("key", 9), 3);

    store.SetString("key", "yes"); // a write of another kind replaces the value
    EXPECT_EQ(store.GetInt("key", 9), 9);
    EXPECT_EQ(store.GetFloat("key"), 0.0f);
    EXPECT_EQ(store.GetString("key"), "yes");

    store.SetFloat("key", 1.0f);
    EXPECT_EQ(store.GetString("key"), "");
    EXPECT_EQ(store.GetInt("key"), 0);
    EXPECT_EQ(store.GetFloat("key"), 1.0f);
    EXPECT_TRUE(store.Save());
}

TEST(KeyValueStore, SavedValuesComeBackExactlyInTheNextRun) {
    TempFolder folder;
    // Neither "not" nor "yet" exists in the new folder, so the store has to make both for its
    // first save to succeed.
    const auto file = folder / "not" / "yet" / "progress.db";
    const std::string unicode = "Уровень пройден, 世界, 🌈";
    // The length keeps the text whole; without it the string would end at the NUL and hold only
    // "a".
    const std::string withNul("a\0b", 3);
    const std::vector<float> floats = {0.1f,
                                       1.0f,
                                       -0.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::infinity(),
                                       123.456f};
    {
        KeyValueStore store(File(file));
        EXPECT_TRUE(store.Entries().empty());
        store.SetString(unicode, unicode);
        store.SetString("empty", "");
        store.SetString("nul", withNul);
        store.SetString("spaces", "  two  ");
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        for (std::size_t i = 0; i < floats.size(); ++i)
            store.SetFloat("float_" + std::to_string(i), floats[i]);
        // Saved first as an int and then as a string, so the second save must replace the kind in
        // the file along with the value.
        store.SetInt("changed", 1);
        EXPECT_TRUE(store.Save());
        store.SetString("changed", "now a string");
        EXPECT_TRUE(store.Save());
    }
    KeyValueStore again(File(file));
    // Eight single keys (the unicode one, empty, nul, spaces, min, max, nan and changed) and seven
    // floats make 15. "changed" was saved twice but counts once.
    EXPECT_EQ(again.Entries().size(), 8 + floats.size());
    EXPECT_EQ(again.GetString(unicode), unicode);
    EXPECT_EQ(again.GetString("empty"), "");
    // GetString would read the same for a key that was never saved, so the entry itself is looked
    // up to prove that it was stored.
    EXPECT_TRUE(std::holds_alternative<std::string>(again.Entries().find("empty")->second));
    EXPECT_EQ(again.GetString("nul"), withNul);
    EXPECT_EQ(again.GetString("spaces"), "  two  ");
    EXPECT_EQ(again.GetInt("min", 5), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(again.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    // NaN is unequal even to itself, so it is kept out of the list of floats and tested by kind.
    EXPECT_TRUE(std::isnan(again.GetFloat("nan")));
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // Compared as bits because -0.0f == 0.0f, which would let a lost sign pass.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(again.GetFloat("float_" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i];
    }
    EXPECT_EQ(again.GetString("changed"), "now a string");
    EXPECT_EQ(again.GetInt("changed", -1), -1);
}

TEST(KeyValueStore, AResetHappensInTheFileOnlyIfItsConditionStillHoldsThere) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    const auto unplayed = [](const KeyValueStore::EntryMap& entries) { return !entries.contains("Level"); };
    {
        KeyValueStore store(File(file));
        store.SetString("stale", "x");
        ASSERT_TRUE(store.Save());
    }
    {
        // Both stores load the file, which holds only "stale", before either of them changes it,
        // so neither has seen what the other does next.
        KeyValueStore late(File(file));
        KeyValueStore early(File(file));
        // The condition holds for what early loaded, so its own entries become {Question: 5} at
        // once. The file is judged again when early saves.
        ASSERT_TRUE(early.ReplaceAllIf(unplayed, {{"Question", 5}}));
        EXPECT_EQ(early.Entries(), (KeyValueStore::EntryMap{{"Question", 5}}));
        late.SetInt("Level", 2);
        ASSERT_TRUE(late.Save());
        early.SetString("Music", "on");
        // The file now has Level = 2 from late, so the condition fails there and the reset is
        // dropped: "stale" survives, and early's Question and Music join late's Level, four
        // entries in all.
        ASSERT_TRUE(early.Save());
        EXPECT_EQ(
            early.Entries(),
            (KeyValueStore::EntryMap{
                {"Level", 2}, {"Music", std::string("on")}, {"Question", 5}, {"stale", std::string("x")}}))
            << "the file was played on: nothing is deleted, and what the run wrote folds in";
    }
    KeyValueStore store(File(file));
    EXPECT_FALSE(store.ReplaceAllIf([](const auto&) { return false; }, {}));
    ASSERT_TRUE(store.ReplaceAllIf([](const auto&) { return true; }, {{"Question", 5}}));
    // This time the condition holds in the file too, so the save removes Level, Music and "stale"
    // and leaves Question = 5 alone.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(File(file)).Entries(), (KeyValueStore::EntryMap{{"Question", 5}}));
}

// Stands in for SQLite's own file layer while it lives, noting every deletion and whether it was
// synced to the folder.
class DeletionProbe {
public:
    // Starts from a copy of the default file layer and changes only its name and xDelete, so all
    // other calls run SQLite's own functions. xDelete is a plain C function pointer and its lambda
    // can capture nothing; that is why deletions and base are static, and why only one probe may
    // live at a time.
    DeletionProbe() : base_(sqlite3_vfs_find(nullptr)) {
        probe_ = *base_;
        probe_.zName = "deletion-probe";
        probe_.xDelete = [](sqlite3_vfs*, const char* name, int syncFolder) {
            deletions.emplace_back(name, syncFolder != 0);
            return base->xDelete(base, name, syncFolder);
        };
        // Set before the probe is registered, since from then on any deletion goes through base.
        base = base_;
        deletions.clear();
        sqlite3_vfs_register(&probe_, 1);
    }
    ~DeletionProbe() {
        // The probe's memory is about to go, so SQLite must forget it first. Unregistering a
        // default layer leaves the choice of the next one open, so the old one is then made the
        // default by name.
        sqlite3_vfs_unregister(&probe_);
        sqlite3_vfs_register(base_, 1);
    }
    // The path of each deleted file, and whether SQLite asked for its folder to be synced as well.
    static inline std::vector<std::pair<std::string, bool>> deletions;

private:
    static inline sqlite3_vfs* base = nullptr;
    sqlite3_vfs* base_;
    sqlite3_vfs probe_;
};

TEST(KeyValueStore, ASaveReturnsOnlyOnceTheJournalsDeletionIsSyncedToTheFolder) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    KeyValueStore store(File(file));
    // SQLite ties a connection to a file layer when it is opened, so the probe sees only
    // connections opened from here on. The saves below are noted because they open the file after
    // this line.
    DeletionProbe probe;
    for (int level = 1; level <= 2; ++level) {
        store.SetInt("Level", level);
        ASSERT_TRUE(store.Save());
    }
    // Each save deletes its journal once as it commits, so two saves make two deletions. A journal
    // that was emptied or kept instead would leave the list short.
    ASSERT_EQ(DeletionProbe::deletions.size(), 2u);
    for (const auto& [name, synced] : DeletionProbe::deletions) {
        EXPECT_EQ(name, file.string() + "-journal");
        EXPECT_TRUE(synced) << "a power cut could bring the journal back and roll the save back";
    }
}

// One way to spoil a store file: make puts the unreadable file at the given path. The name becomes
// part of the test's name, so it must be unique and made of letters, digits and underscores.
struct Corruption {
    const char* name;
    std::function<void(const std::filesystem::path& file)> make;
};

class UnreadableStore : public testing::TestWithParam<Corruption> {};

TEST_P(UnreadableStore, IsMovedAsideReportedOnceAndPlayGoesOnWithAFreshStore) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    GetParam().make(file);
    // Read before a store touches the file, to compare with the copy that is moved aside.
    const std::string original = ReadBytes(file);

    std::vector<std::string> told;
    testing::internal::CaptureStderr();
    {
        std::unique_ptr<engine::StoreBackend> backend = File(file);
        // Must be set before the backend is handed over: the store reads the file while it is
        // being built, and that is when the failure is told.
        backend->OnFailure([&](std::string_view line) { told.emplace_back(line); });
        KeyValueStore store(std::move(backend));
        EXPECT_TRUE(store.Entries().empty());
        EXPECT_EQ(store.GetInt("Level"), 0);
        store.SetInt("Level", 2);
        EXPECT_TRUE(store.Save());
        store.SetString("level_1", "yes");
        EXPECT_TRUE(store.Save());
    }
    const std::string report = testing::internal::GetCapturedStderr();

    const auto kept = KeptFiles(folder.Path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), original);
    // Opening the store makes the report; the two saves that follow must not repeat it.
    EXPECT_EQ(Occurrences(report, "cannot be read"), 1u) << report;
    EXPECT_NE(report.find(file.string()), std::string::npos) << report;
    EXPECT_NE(report.find(kept[0].string()), std::string::npos) << report;
    // A host without a visible log is told the same line.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(report.find(told[0]), std::string::npos) << report;

    testing::internal::CaptureStderr();
    KeyValueStore again(File(file));
    // Silence shows that the first run left a sound file in the old one's place, so nothing is
    // moved aside again.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(again.GetInt("Level"), 2);
    EXPECT_EQ(again.GetString("level_1"), "yes");
}

INSTANTIATE_TEST_SUITE_P(
    KeyValueStore, UnreadableStore,
    testing::Values(Corruption{"Garbage",
                               [](const auto& file) {
                                   // Lacks the header that a SQLite file starts with, so SQLite
                                   // itself refuses it.
                                   WriteBytes(file, std::string(3000, '\x5a') + "not a store");
                               }},
                    Corruption{"ForeignDatabase",
                               [](const auto& file) {
                                   // A sound database, but one with a table of its own and without
                                   // kMark. Being readable to SQLite is not enough to be taken for
                                   // a store.
                                   RunSql(file,
                                          "CREATE TABLE scores (name TEXT); INSERT INTO scores VALUES ('x')");
                               }},
                    Corruption{"Truncated",
                               [](const auto& file) {
                                   {
                                       KeyValueStore store(File(file));
                                       // 400 values of 100 bytes are 40,000 bytes, well past the
                                       // 16,384 checked below. Cutting the file to 8,192 therefore
                                       // loses entries while its header stays whole, so the damage
                                       // shows only further in.
                                       for (int i = 0; i < 400; ++i)
                                           store.SetString("key_" + std::to_string(i), std::string(100, 'v'));
                                       ASSERT_TRUE(store.Save());
                                   }
                                   ASSERT_GT(std::filesystem::file_size(file), 16384u);
                                   std::filesystem::resize_file(file, 8192);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyValueStore, AStoreMovedAsideNeverReplacesOneKeptBefore) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    for (const char* garbage : {"first garbage", "second garbage"}) {
        WriteBytes(file, std::string(200, '#') + garbage);
        testing::internal::CaptureStderr();
        // Opening is enough to move the file aside; no save is needed. The next round then writes
        // new garbage to the same path, and its copy needs a name that is still free.
        KeyValueStore store(File(file));
        testing::internal::GetCapturedStderr();
    }
    std::vector<std::string> kept;
    for (const auto& path : KeptFiles(folder.Path()))
        kept.push_back(ReadBytes(path));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{std::string(200, '#') + "first garbage",
                                              std::string(200, '#') + "second garbage"}));
}

// A fault that makes saving fail, and the repair that makes it possible again. The repair need not
// bring back the store file, which some of the causes delete.
struct SaveFault {
    const char* name;
    std::function<void(const std::filesystem::path& folder, const std::filesystem::path& file)> cause;
    std::function<void(const std::filesystem::path& folder, const std::filesystem::path& file)> repair;
};

class FailedSave : public testing::TestWithParam<SaveFault> {};

TEST_P(FailedSave, IsReportedAndLosesNeitherTheDurableNorTheNewValues) {
    TempFolder temp;
    const auto folder = temp / "data";
    const auto file = folder / "progress.db";
    std::vector<std::string> told;
    std::unique_ptr<engine::StoreBackend> backend = File(file);
    backend->OnFailure([&](std::string_view line) { told.emplace_back(line); });
    KeyValueStore store(std::move(backend));
    store.SetInt("Level", 1);
    ASSERT_TRUE(store.Save());
    // From here the store and the file differ: the store holds Level = 2 and level_1, the file
    // still Level = 1.
    store.SetInt("Level", 2);
    store.SetString("level_1", "yes");

    GetParam().cause(folder, file);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Save());
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find(file.string()), std::string::npos) << report;
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(report.find(told[0]), std::string::npos) << report;
    // The failed save must not throw the store back to the saved value 1.
    EXPECT_EQ(store.GetInt("Level"), 2);

    GetParam().repair(folder, file);
    KeyValueStore::EntryMap durable;
    std::string error;
    // Two of the three faults destroy the file, so there is nothing old left to compare. Where
    // only the journal was blocked, the file must still hold the last good save, Level = 1, with
    // no part of the failed one.
    if (std::filesystem::exists(file)) {
        ASSERT_EQ(SqliteStore::ReadFile(file, kMark, durable, error), SqliteStore::ReadOutcome::Read)
            << error;
        EXPECT_EQ(durable, (KeyValueStore::EntryMap{{"Level", 1}}));
    }
    // Nothing is set again before this save, so both values reach the file only if the failed save
    // left them waiting.
    ASSERT_TRUE(store.Save());
    ASSERT_EQ(SqliteStore::ReadFile(file, kMark, durable, error), SqliteStore::ReadOutcome::Read) << error;
    EXPECT_EQ(durable, (KeyValueStore::EntryMap{{"Level", 2}, {"level_1", std::string("yes")}}));
}

INSTANTIATE_TEST_SUITE_P(
    KeyValueStore, FailedSave,
    testing::Values(SaveFault{"JournalCannotBeCreated",
                              [](const auto&, const auto& file) {
                                  // SQLite must open its journal before it changes the database,
                                  // and it cannot open a folder as a file, so the save stops while
                                  // the old content is whole.
                                  std::filesystem::create_directory(file.string() + "-journal");
                              },
                              [](const auto&, const auto& file) {
                                  std::filesystem::remove(file.string() + "-journal");
                              }},
                    SaveFault{"FolderBecameAFile",
                              [](const auto& folder, const auto&) {
                                  std::filesystem::remove_all(folder);
                                  WriteBytes(folder, "a file where the folder was");
                              },
                              [](const auto& folder, const auto&) {
                                  std::filesystem::remove(folder);
                                  // Only an empty folder comes back, so the next save has to make
                                  // the store file anew.
                                  std::filesystem::create_directories(folder);
                              }},
                    SaveFault{"StorePathIsAFolder",
                              [](const auto&, const auto& file) {
                                  std::filesystem::remove(file);
                                  // The entry inside keeps the folder from being removed as an
                                  // empty one, so a save cannot simply clear the path.
                                  std::filesystem::create_directories(file / "inside");
                              },
                              [](const auto&, const auto& file) { std::filesystem::remove_all(file); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyValueStore, AFolderDeletedWhileTheGameRunsIsMadeAgainAndGetsAllItHolds) {
    TempFolder temp;
    const auto file = temp / "data" / "progress.db";
    KeyValueStore store(File(file));
    store.SetInt("Level", 1);
    ASSERT_TRUE(store.Save());
    store.SetString("level_1", "yes");
    std::filesystem::remove_all(temp / "data");
    // Only level_1 has changed since the last save, but the file that held Level is gone. Writing
    // just the changes would lose Level, so this save must write everything the store holds.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(File(file)).Entries(),
              (KeyValueStore::EntryMap{{"Level", 1}, {"level_1", std::string("yes")}}));
}

// Makes `file` one that nobody may write, the superuser included (who ignores permissions, but not
// the immutable flag); false when the file system does not allow it.
bool MakeUnwritable(const std::filesystem::path& file, bool unwritable) {
    if (geteuid() != 0) {
        std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                                     unwritable ? std::filesystem::perm_options::remove
                                                : std::filesystem::perm_options::add);
        return true;
    }
    // Reading is enough to change the flags, and once the flag is set the file could not be opened
    // for writing to clear it again.
    const int held = open(file.c_str(), O_RDONLY);
    int flags = 0;
    bool done = held >= 0 && ioctl(held, FS_IOC_GETFLAGS, &flags) == 0;
    // Changes one bit and keeps the file's other flags as they were read.
    flags = unwritable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    // Skipped if the flags could not be read, as flags would then not hold the file's real ones.
    // Setting the immutable flag also needs a special right, which even the superuser may lack in
    // a container; the result is then false.
    done = done && ioctl(held, FS_IOC_SETFLAGS, &flags) == 0;
    if (held >= 0) close(held);
    return done;
}

TEST(KeyValueStore, AStoreFileThatIsALinkIsNeverOpenedThroughIt) {
    TempFolder folder;
    const auto elsewhere = folder / "elsewhere.db";
    SaveOnly(elsewhere, "Level", 3);
    const std::string before = ReadBytes(elsewhere);
    std::filesystem::create_symlink(elsewhere, folder / "progress.db");
    testing::internal::CaptureStderr();
    KeyValueStore store(File(folder / "progress.db"));
    store.SetInt("Level", 7);
    EXPECT_FALSE(store.Save());
    const std::string report = testing::internal::GetCapturedStderr();
    // The value 3 behind the link was not read either: the store began empty and holds only the 7
    // set here.
    EXPECT_TRUE(store.Entries().size() == 1 && store.GetInt("Level") == 7);
    EXPECT_EQ(ReadBytes(elsewhere), before);
    EXPECT_NE(report.find("is a symbolic link"), std::string::npos) << report;
}

TEST(KeyValueStore, AStoreLockedByAnotherProgramIsLeftAloneAndNotSavedOver) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    SaveOnly(file, "Level", 5);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once and not at the first write, so the store below cannot even
    // read the file.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    testing::internal::CaptureStderr();
    KeyValueStore store(File(file));
    const std::string report = testing::internal::GetCapturedStderr();
    // The lock is released before the save further down. That save must fail because the store
    // never read the file, not because the file is still locked; otherwise it would write Level =
    // 1 over the 5 it has not seen.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_NE(report.find("cannot be read now"), std::string::npos) << report;
    // A locked file is not a damaged one, so it must not be moved aside.
    EXPECT_TRUE(KeptFiles(folder.Path()).empty());
    EXPECT_EQ(store.GetInt("Level"), 0);
    store.SetInt("Level", 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Save());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(KeyValueStore(File(file)).GetInt("Level"), 5);
}

TEST(KeyValueStore, ARowOfAnUnknownKindReadsAsNeverWrittenAndTheRestIsKept) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    {
        KeyValueStore store(File(file));
        store.SetInt("Level", 3);
        store.SetString("level_1", "yes");
        store.SetInt("count_1", 2);
        ASSERT_TRUE(store.Save());
    }
    // Spoils two rows in different ways: Level gets a kind the store does not know, and count_1 a
    // number beyond the int32 maximum of 2,147,483,647.
    RunSql(file, "UPDATE entries SET kind = 'double' WHERE key = 'Level';"
                 "UPDATE entries SET value = 99999999999 WHERE key = 'count_1'");
    testing::internal::CaptureStderr();
    KeyValueStore store(File(file));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.GetInt("Level"), 0);
    EXPECT_EQ(store.GetInt("count_1"), 0);
    EXPECT_EQ(store.GetString("level_1"), "yes");
    EXPECT_TRUE(KeptFiles(folder.Path()).empty());
    // Both rows are named in a single line, not in one line each.
    EXPECT_EQ(Occurrences(report, "\n"), 1u) << report;
    EXPECT_NE(report.find("\"Level\""), std::string::npos) << report;
    EXPECT_NE(report.find("\"count_1\""), std::string::npos) << report;
}

TEST(KeyValueStore, TwoRunsSavingToOneFileKeepEachOthersKeys) {
    TempFolder folder;
    const auto file = folder / "progress.db";
    {
        // Gone at the end of this block, so it does not count as another running game when the two
        // stores below open.
        KeyValueStore before(File(file));
        before.SetInt("Level", 1);
        ASSERT_TRUE(before.Save());
    }
    testing::internal::CaptureStderr();
    KeyValueStore first(File(file));
    KeyValueStore second(File(file));
    const std::string report = testing::internal::GetCapturedStderr();
    // The first store finds nobody else; only the second opens while another is in use, so the
    // line appears once.
    EXPECT_EQ(Occurrences(report, "another game is already using"), 1u) << report;

    first.SetInt("Level", 3);
    first.SetString("level_3", "yes");
    ASSERT_TRUE(first.Save());
    // second still holds Level = 1 from its opening and has not changed it. Its save must write
    // only its own two keys; writing all it holds would put Level back from 3 to 1.
    second.SetString("level_2", "yes");
    second.SetFloat("time_2", 4.5f);
    ASSERT_TRUE(second.Save());
    // The same the other way round: first never saw level_2 and time_2, and its save must leave
    // them in the file.
    first.SetInt("count_3", 1);
    ASSERT_TRUE(first.Save());

    KeyValueStore::EntryMap durable;
    std::string error;
    ASSERT_EQ(SqliteStore::ReadFile(file, kMark, durable, error), SqliteStore::ReadOutcome::Read) << error;
    EXPECT_EQ(durable, (KeyValueStore::EntryMap{{"Level", 3},
                                                {"count_3", 1},
                                                {"level_2", std::string("yes")},
                                                {"level_3", std::string("yes")},
                                                {"time_2", 4.5f}}));
}

struct PlainFault {
    const char* name;
    // False when this machine cannot cause the fault.
    std::function<bool(const std::filesystem::path& folder, const std::filesystem::path& file)> cause;
    // Text that the one reported line must contain.
    const char* words;
};

class SaveFaultWords : public testing::TestWithParam<PlainFault> {};

TEST_P(SaveFaultWords, AreSaidOnceInThePlayersWords) {
    TempFolder temp;
    const auto folder = temp / "parent" / "data";
    const auto file = folder / "progress.db";
    KeyValueStore store(File(file));
    store.SetInt("Level", 1);
    // A good save first makes the folders and the file, so that the cause has something to break.
    ASSERT_TRUE(store.Save());
    if (!GetParam().cause(folder, file)) GTEST_SKIP() << "this machine cannot cause the fault";
    testing::internal::CaptureStderr();
    // Level is changed in each round, so each save has something to write and runs into the fault
    // again, yet only one line may be reported for all six.
    for (int save = 0; save < 6; ++save) {
        store.SetInt("Level", 2 + save);
        EXPECT_FALSE(store.Save());
    }
    const std::string report = testing::internal::GetCapturedStderr();
    std::error_code gone; // a dangling link has nothing to give permissions to
    // Nothing can be deleted from a folder without write permission, nor an immutable file at all,
    // so both are undone before the checks to let the temporary folder be removed.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, gone);
    if (std::filesystem::is_regular_file(file, gone)) MakeUnwritable(file, false);
    EXPECT_EQ(Occurrences(report, "\n"), 1u) << report;
    EXPECT_NE(report.find(GetParam().words), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(
    KeyValueStore, SaveFaultWords,
    testing::Values(PlainFault{"ReadOnlyFolder",
                               [](const auto& folder, const auto& file) {
                                   // Deleted first, because removing a file needs the very
                                   // permission that is taken away next. The save must then create
                                   // the file in a folder that does not allow it.
                                   std::filesystem::remove(file);
                                   std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                                                std::filesystem::perm_options::remove);
                                   return geteuid() != 0; // the superuser writes into read-only folders
                               },
                               "is read-only"},
                    PlainFault{"FolderIsAFile",
                               [](const auto& folder, const auto&) {
                                   std::filesystem::remove_all(folder);
                                   WriteBytes(folder, "a file");
                                   return true;
                               },
                               "is not a folder"},
                    PlainFault{"StoreBecameALink",
                               [](const auto& folder, const auto& file) {
                                   std::filesystem::remove(file);
                                   // No other.db exists, so the refusal has to come from the link
                                   // itself and not from anything it leads to.
                                   std::filesystem::create_symlink(folder / "other.db", file);
                                   return true;
                               },
                               "is a symbolic link"},
                    PlainFault{"FolderIsADanglingLink",
                               [](const auto& folder, const auto&) {
                                   std::filesystem::remove_all(folder);
                                   std::filesystem::create_directory_symlink(folder.parent_path() / "nowhere",
                                                                             folder);
                                   return true;
                               },
                               "is a symbolic link to nothing"},
                    PlainFault{"JournalIsAFolder",
                               [](const auto&, const auto& file) {
                                   // create_directory returns true when it made the folder, which
                                   // serves as the answer that the fault was caused.
                                   return std::filesystem::create_directory(file.string() + "-journal");
                               },
                               "-journal is a folder"},
                    PlainFault{"ReadOnlyFile",
                               [](const auto&, const auto& file) { return MakeUnwritable(file, true); },
                               "progress.db is read-only"},
                    PlainFault{"FolderCannotBeMadeAgain",
                               [](const auto& folder, const auto&) {
                                   // A missing folder alone would just be made again. With a file
                                   // in place of its parent that is impossible, so the save has to
                                   // report it.
                                   std::filesystem::remove_all(folder.parent_path());
                                   WriteBytes(folder.parent_path(), "a file where a folder was");
                                   return true;
                               },
                               "data could not be made"}),
    [](const auto& info) { return std::string(info.param.name); });
