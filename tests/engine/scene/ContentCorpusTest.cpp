#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/engine/scene/ContentFuzzEntry.h"
#include "tests/support/CorpusFiles.h"

namespace {

// The fuzzer's seed corpus, replayed under this build's sanitizers: files named ok_* must be
// accepted, the others (bad_*) refused, and none may trip a sanitizer.
TEST(ContentCorpus, SeedsReplayThroughTheFuzzEntry) {
    const auto files = support::CorpusFiles(PRISM_SOURCE_DIR "/tests/fuzz/corpus");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto outcome =
            scenetest::FuzzContent(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        EXPECT_EQ(outcome, support::SeedIsAccepted(file) ? scenetest::FuzzOutcome::Accepted
                                                         : scenetest::FuzzOutcome::Refused);
    }
}

} // namespace
