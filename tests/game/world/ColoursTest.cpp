#include <gtest/gtest.h>

#include "game/world/Colours.h"

namespace {

TEST(Colours, WordsLettersAndShades) {
    struct Case {
        std::string_view word;
        char letter;
        glm::vec4 rgba;
    };
    const Case cases[] = {
        {"red", 'r', {1, 0, 0, 1}},
        {"green", 'g', {0, 1, 0, 1}},
        {"blue", 'b', {0, 0, 1, 1}},
        {"yellow", 'y', {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}},
    };
    for (const Case& c : cases) {
        const auto byWord = game::FindColour(c.word);
        ASSERT_TRUE(byWord) << c.word;
        EXPECT_EQ(byWord->letter, c.letter) << c.word;
        EXPECT_EQ(byWord->rgba, c.rgba) << c.word;
        const auto byLetter = game::FindColourByLetter(c.letter);
        ASSERT_TRUE(byLetter) << c.letter;
        EXPECT_EQ(byLetter->word, c.word);
    }
}

TEST(Colours, OnlyExactWordsAndLettersAreColours) {
    for (std::string_view word : {"", "Red", "grey", "white", "yellow "})
        EXPECT_FALSE(game::FindColour(word)) << word;
    for (char letter : {'R', 'w', ' ', '\0'})
        EXPECT_FALSE(game::FindColourByLetter(letter)) << int(letter);
}

TEST(Colours, IndicatorShades) {
    EXPECT_EQ(game::colour::Grey, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(game::colour::White, glm::vec4(1.0f));
}

} // namespace
