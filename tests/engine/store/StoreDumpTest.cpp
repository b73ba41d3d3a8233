/*
 * Checks the text dump of a store folder, its exit code and its error stream. One test fills a
 * store, closes it and compares the whole listing; the other dumps an empty folder and then a
 * garbage file, which must be reported but not touched.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "engine/store/sqlite/StoreDump.h"
#include "tests/support/TempFolder.h"

constexpr std::int32_t kMark = 0x54455354; // "TEST"

TEST(StoreDump, PrintsEveryKeySortedWithItsKindAndAnUnambiguousValue) {
    TempFolder folder;
    {
        engine::KeyValueStore store(
            std::make_unique<engine::SqliteStore>(engine::StoreFile(folder.Path()), kMark));
        store.SetString("level_3", "yes");
        store.SetInt("Level", 3);
        store.SetFloat("Music", 1.0f);
        store.SetFloat("Sound", 0.1f);
        store.SetString("Ready", "");
        // Needs each kind of escape the dump makes: quotes, a backslash, newline, tab and a
        // control byte, while the Cyrillic letters are printed unchanged.
        store.SetString("Name", "Анна \"A\" \\ \n\t\x01");
        store.SetString("two words", " a ");
        store.SetInt("count_10", -2);
        ASSERT_TRUE(store.Save());
    }
    std::ostringstream out, err;
    EXPECT_EQ(engine::DumpStore(folder.Path(), kMark, out, err), 0);
    // Keys sort by byte value, so capitals come before small letters. A key with a space is
    // quoted, and 0.1f prints as 0.1, not with the extra digits of its binary value.
    EXPECT_EQ(out.str(), "Level int 3\n"
                         "Music float 1\n"
                         "Name string \"Анна \\\"A\\\" \\\\ \\n\\t\\x01\"\n"
                         "Ready string \"\"\n"
                         "Sound float 0.1\n"
                         "count_10 int -2\n"
                         "level_3 string \"yes\"\n"
                         "\"two words\" string \" a \"\n");
    EXPECT_EQ(err.str(), "");
}

TEST(StoreDump, ReportsAnUnreadableStoreAndLeavesItWhereItIs) {
    TempFolder folder;
    const auto file = engine::StoreFile(folder.Path());
    std::ostringstream out, err;
    // A folder without a store is no error: exit code 0 and no output.
    EXPECT_EQ(engine::DumpStore(folder.Path(), kMark, out, err), 0);
    EXPECT_EQ(out.str(), "");

    WriteBytes(file, std::string(500, 'g'));
    err.str("");
    EXPECT_EQ(engine::DumpStore(folder.Path(), kMark, out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find(file.string()), std::string::npos) << err.str();
    EXPECT_EQ(ReadBytes(file), std::string(500, 'g'));
    // The garbage file is still the only entry, so the dump neither moved it aside nor left
    // anything beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}
