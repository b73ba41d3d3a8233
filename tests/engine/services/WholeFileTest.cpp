/*
 * Checks that WriteWholeFile either puts the whole new text in place or fails with the old content
 * kept. FilesIn counts the folder's entries to catch leftovers of a failed write. The second test
 * lowers a limit of the whole process, so it restores it before checking results.
 */
#include "engine/services/WholeFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "tests/support/TempFolder.h"

namespace {

std::size_t FilesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

TEST(WholeFile, ReplacesAFileOrALinkInItsPlaceAndRefusesWhatIsNoFile) {
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(engine::WriteWholeFile(folder / "a.conf", "one", error)) << error;
    ASSERT_TRUE(engine::WriteWholeFile(folder / "a.conf", "two", error)) << error;
    EXPECT_EQ(ReadBytes(folder / "a.conf"), "two");

    // A link planted in the file's place is replaced; what it points to is left as it is.
    WriteBytes(folder / "target", "kept");
    std::filesystem::create_symlink(folder / "target", folder / "link.conf");
    ASSERT_TRUE(engine::WriteWholeFile(folder / "link.conf", "new", error)) << error;
    EXPECT_EQ(ReadBytes(folder / "target"), "kept");
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "link.conf"));
    EXPECT_EQ(ReadBytes(folder / "link.conf"), "new");

    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder");
    const std::size_t files = FilesIn(folder.Path());
    // Opening a FIFO for writing waits for a reader, so a plain open would hang here; /dev/null
    // would swallow the text and look like success.
    for (const std::filesystem::path& odd :
         {folder / "fifo", folder / "folder", std::filesystem::path("/dev/null")}) {
        // Cleared so that the check below proves this call set the message.
        error.clear();
        EXPECT_FALSE(engine::WriteWholeFile(odd, "x", error)) << odd;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo"));
    EXPECT_EQ(FilesIn(folder.Path()), files) << "nothing is left behind";
}

TEST(WholeFile, AWriteCutShortFailsAndLeavesTheOldFile) {
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(engine::WriteWholeFile(folder / "shot.png", "old", error)) << error;
    // A full disk, as a limit on file sizes makes it: every write past it fails.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default this signal ends the process; ignored, it lets the write fail with EFBIG instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered, since an ordinary process could not raise the hard one
    // again.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = engine::WriteWholeFile(folder / "shot.png", std::string(100000, 'p'), error);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "File too large");
    EXPECT_EQ(ReadBytes(folder / "shot.png"), "old");
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

} // namespace
