#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "tests/game/level/LevelFuzzEntry.h"
#include "tests/support/CorpusFiles.h"
#include "tests/support/GameContext.h"

namespace {

// The level fuzzers' seed corpus, replayed under this build's sanitizers through both entries:
// files named ok_* must be accepted, the others (bad_*) refused, and none may trip a sanitizer.
TEST(LevelCorpus, SeedsReplayThroughBothFuzzEntries) {
    const auto files = support::CorpusFiles(PRISM_SOURCE_DIR "/tests/fuzz/levels");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::string text, error;
        ASSERT_TRUE(engine::ContentRoot::ReadText(file, text, error)) << error;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        const auto expected = support::SeedIsAccepted(file) ? leveltest::FuzzOutcome::Accepted
                                                            : leveltest::FuzzOutcome::Refused;
        testing::internal::CaptureStderr();
        EXPECT_EQ(leveltest::FuzzLevelFile(bytes, text.size()), expected);
        EXPECT_EQ(leveltest::FuzzLevelScene(support::GameContext::Shared(), bytes, text.size()), expected);
        testing::internal::GetCapturedStderr();
    }
}

} // namespace
