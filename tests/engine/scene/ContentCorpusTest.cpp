#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/engine/scene/ContentFuzzEntry.h"

namespace {

// The fuzzer's seed corpus, replayed under this build's sanitizers: files named ok_* must be
// accepted, the others (bad_*) refused, and none may trip a sanitizer.
TEST(ContentCorpus, SeedsReplayThroughTheFuzzEntry) {
    const std::filesystem::path corpus = PRISM_SOURCE_DIR "/tests/fuzz/corpus";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(corpus))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        std::string name = file.filename().string();
        SCOPED_TRACE(name);
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto outcome =
            scenetest::FuzzContent(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        bool expectAccepted = name.rfind("ok_", 0) == 0;
        EXPECT_EQ(outcome,
                  expectAccepted ? scenetest::FuzzOutcome::Accepted : scenetest::FuzzOutcome::Refused);
    }
}

} // namespace
