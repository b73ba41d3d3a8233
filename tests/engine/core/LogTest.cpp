/*
 * Checks that log lines, on standard error or on a given stream, begin with the application's name
 * and end with a newline, by capturing the output and comparing it whole.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/core/Log.h"

namespace {

TEST(Log, EachLineIsLedByTheApplicationsName) {
    engine::Log::SetApplicationName("demo");
    testing::internal::CaptureStderr();
    // A filesystem path streams in double quotes, hence the quotes in the expected line.
    engine::Log::Write("the store ", std::filesystem::path("/data/progress.db"), " cannot be read (", 26,
                       ")");
    engine::Log::Write("a second line");
    const std::string written = testing::internal::GetCapturedStderr();
    std::ostringstream report;
    engine::Log::WriteTo(report, "asked for ", 'x');
    engine::Log::SetApplicationName("");
    testing::internal::CaptureStderr();
    engine::Log::Write("nameless");
    const std::string nameless = testing::internal::GetCapturedStderr();

    EXPECT_EQ(written, "demo: the store \"/data/progress.db\" cannot be read (26)\ndemo: a second line\n");
    EXPECT_EQ(report.str(), "demo: asked for x\n");
    EXPECT_EQ(nameless, "nameless\n");
}

} // namespace
