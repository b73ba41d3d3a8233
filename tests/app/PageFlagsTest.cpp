#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(PageFlags, APageTakesOnlyTheFlagsThatChooseWhatToPlay) {
    struct Case {
        std::vector<std::string> address;
        std::vector<std::string> taken;
        std::vector<std::string> refused;
    };
    const Case cases[] = {
        {{"--scene", "Level3", "--seed", "7"}, {"--scene", "Level3", "--seed", "7"}, {}},
        {{"--level", "levels/01-first.level"}, {"--level", "levels/01-first.level"}, {}},
        // The page's own tests play a level by its recorded solution.
        {{"--scene", "Level2", "--autoplay"}, {"--scene", "Level2", "--autoplay"}, {}},
        // A store the page never copies back would lose the visit's progress in silence.
        {{"--data-dir", "anything", "--scene", "1"}, {"--scene", "1"}, {"--data-dir"}},
        {{"--headless", "--store-dump", "--frames", "3", "--gallery", "x"},
         {},
         {"--headless", "--store-dump", "--frames", "--gallery"}},
        {{"--scene"}, {"--scene"}, {}},
    };
    for (const Case& c : cases) {
        const app::PageFlags flags = app::SplitPageFlags(c.address);
        EXPECT_EQ(flags.taken, c.taken);
        EXPECT_EQ(flags.refused, c.refused);
    }
}

} // namespace
