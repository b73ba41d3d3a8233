/*
 * Draws 1000 numbers from seeded generators to check the bounds of integer and float ranges, and
 * that equal seeds give equal sequences.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

TEST(Random, IntegerRangeExcludesTheUpperEnd) {
    engine::Random random(3);
    bool sawLow = false;
    for (int i = 0; i < 1000; ++i) {
        int value = random.Range(2, 5);
        ASSERT_GE(value, 2);
        ASSERT_LT(value, 5);
        sawLow |= value == 2;
    }
    EXPECT_TRUE(sawLow);
    // An empty range gives its lower bound, although the upper end is otherwise excluded.
    EXPECT_EQ(random.Range(4, 4), 4);
}

TEST(Random, FloatRangeIsClosedAndTheSameSeedRepeats) {
    engine::Random first(11), second(11);
    for (int i = 0; i < 1000; ++i) {
        float value = first.Range(0.5f, 0.75f);
        ASSERT_GE(value, 0.5f);
        ASSERT_LE(value, 0.75f);
        ASSERT_EQ(value, second.Range(0.5f, 0.75f));
    }
    EXPECT_EQ(first.Range(1.0f, 1.0f), 1.0f);
}
