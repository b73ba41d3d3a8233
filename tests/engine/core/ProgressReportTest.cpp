#include "engine/core/ProgressReport.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace {

// Runs two steps of three through a report and returns what it wrote.
std::string Reported(bool terminal) {
    std::FILE* file = std::tmpfile();
    {
        engine::ProgressReport progress("gallery", 3, file, terminal);
        progress.Begin("Level1 landscape");
        progress.Done();
        progress.Begin("Level1 portrait");
        progress.Done();
    }
    std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    return text;
}

TEST(ProgressReport, DrawsOneBarOnATerminalAndOneLinePerStepInALog) {
    EXPECT_EQ(Reported(false), "gallery: 1/3 Level1 landscape\ngallery: 2/3 Level1 portrait\n");

    const std::string bar = Reported(true);
    // Redrawn in place on one line, which is ended when the report goes.
    EXPECT_EQ(bar.find('\n'), bar.size() - 1) << bar;
    EXPECT_NE(bar.find("\rgallery [..............................] 0/3 Level1 landscape\033[K"),
              std::string::npos)
        << bar;
    EXPECT_TRUE(bar.ends_with("\rgallery [####################..........] 2/3 Level1 portrait\033[K\n"))
        << bar;
}

} // namespace
