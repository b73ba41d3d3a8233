/*
 * Pins which indices PickIndex returns: all but the last for lists of 2, 3 and 5 entries, and 0
 * for a single entry.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/world/ListPick.h"

TEST(ListPick, NeverPicksTheLastEntryOfALongerList) {
    engine::Random random(7);
    for (std::size_t count : {2u, 3u, 5u}) {
        std::set<std::size_t> seen;
        for (int i = 0; i < 2000; ++i)
            seen.insert(game::PickIndex(random, count));
        std::set<std::size_t> expected;
        for (std::size_t index = 0; index + 1 < count; ++index)
            expected.insert(index);
        // Equality also demands that the draws reach each allowed index: {0, 1} for 3.
        EXPECT_EQ(seen, expected) << "list of " << count;
    }
}

TEST(ListPick, OneEntryYieldsItself) {
    engine::Random random(1);
    EXPECT_EQ(game::PickIndex(random, 1), 0u);
}
