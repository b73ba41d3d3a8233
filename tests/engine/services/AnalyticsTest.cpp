/*
 * Checks the analytics log by reading back the file that real Analytics objects write in a
 * temporary folder. ReadLines parses it strictly, and the time helpers hold each stamp between two
 * clock readings. The first test runs two objects on one data folder to show that the log grows;
 * the second blocks the log in two ways, by a file where the folder should be and by a link where
 * the log should be.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/services/Analytics.h"
#include "tests/support/TempFolder.h"

namespace {

// An event split over two lines or written by halves makes parse throw, which fails the test. A
// file that cannot be opened gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// strptime stops after the seconds, so the fraction is dropped: 12:00:00.999Z counts as 12:00:00.
// timegm reads the fields as UTC, where mktime would shift them by the machine's time zone.
std::int64_t SecondsOf(const std::string& isoTime) {
    std::tm utc{};
    strptime(isoTime.c_str(), "%Y-%m-%dT%H:%M:%S", &utc);
    return timegm(&utc);
}

// "2025-01-31T12:00:00.000Z", with '9' standing for any digit.
bool IsIsoUtcMillis(const std::string& text) {
    const std::string shape = "9999-99-99T99:99:99.999Z";
    // The sizes must agree first, as the loop indexes text by positions in shape.
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == '9' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i])
            return false;
    }
    return true;
}

// Cut to whole seconds as in SecondsOf, so an event logged within the same second still lies
// between before and after.
std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

TEST(Analytics, EachEventIsOneJsonLineAppendedAtOnce) {
    TempFolder folder;
    const auto dataDirectory = folder / "data";
    const std::int64_t before = Now();
    engine::Analytics first(dataDirectory);
    ASSERT_TRUE(first.Event("Level_complete", {{"number_level", "3"}}));
    // Read back before anything else happens: the line must already be on disk.
    ASSERT_EQ(ReadLines(first.File()).size(), 1u);

    engine::Analytics second(dataDirectory); // a later run appends to the same log
    // The quotes and line breaks must be escaped for the event to stay on one line. The byte FF is
    // not valid UTF-8 and is expected back as U+FFFD, the bytes EF BF BD.
    ASSERT_TRUE(second.Event("odd \"name\"\n",
                             {{"quote\"", "line\nbreak"}, {"unicode", "Привет 🌈"}, {"bad", "\xff"}}));
    ASSERT_TRUE(second.Event("no_params"));
    const std::int64_t after = Now();

    const auto lines = ReadLines(dataDirectory / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "Level_complete");
    EXPECT_EQ(lines[0]["params"], (nlohmann::json{{"number_level", "3"}}));
    EXPECT_EQ(lines[1]["event"], "odd \"name\"\n");
    EXPECT_EQ(lines[1]["params"],
              (nlohmann::json{{"quote\"", "line\nbreak"}, {"unicode", "Привет 🌈"}, {"bad", "\xEF\xBF\xBD"}}));
    EXPECT_EQ(lines[2]["params"], nlohmann::json::object());
    for (const auto& line : lines) {
        ASSERT_EQ(line.size(), 3u) << line;
        const std::string time = line["time"];
        EXPECT_TRUE(IsIsoUtcMillis(time)) << time;
        EXPECT_GE(SecondsOf(time), before);
        EXPECT_LE(SecondsOf(time), after);
    }
}

TEST(Analytics, AnUnwritableLogIsReportedOnceAndALinkInItsPlaceIsNotWrittenThrough) {
    TempFolder folder;
    WriteBytes(folder / "data", "a file where the data folder should be");
    engine::Analytics analytics(folder / "data");
    testing::internal::CaptureStderr();
    for (int level = 1; level <= 3; ++level)
        EXPECT_FALSE(analytics.Event("Level_complete", {{"number_level", std::to_string(level)}}));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("analytics.jsonl"), std::string::npos);
    // Three events fail, yet only one line is reported.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;

    WriteBytes(folder / "elsewhere", "kept");
    std::filesystem::create_directory(folder / "linked");
    std::filesystem::create_symlink(folder / "elsewhere", folder / "linked" / "analytics.jsonl");
    engine::Analytics linked(folder / "linked");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(linked.Event("Level_complete"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("symbolic link"), std::string::npos);
    EXPECT_EQ(ReadBytes(folder / "elsewhere"), "kept");
}
