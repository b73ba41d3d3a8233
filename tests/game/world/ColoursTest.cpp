#include <gtest/gtest.h>

#include "game/world/Colours.h"

namespace {

// A piece's name carries its colour's letter and a level file its word: each leads back to the
// same colour, and no two colours share a letter or a shade.
TEST(Colours, WordAndLetterFindTheSameColour) {
    for (std::string_view word :
         {game::colour::Red, game::colour::Green, game::colour::Blue, game::colour::Yellow}) {
        const auto byWord = game::FindColour(word);
        ASSERT_TRUE(byWord) << word;
        const auto byLetter = game::FindColourByLetter(byWord->letter);
        ASSERT_TRUE(byLetter) << word;
        EXPECT_EQ(byLetter->word, word);
        for (const game::ColourEntry& other : game::Colours) {
            if (other.word == word) continue;
            EXPECT_NE(other.letter, byWord->letter) << word << " and " << other.word;
            EXPECT_NE(other.rgba, byWord->rgba) << word << " and " << other.word;
        }
    }
}

TEST(Colours, OnlyExactWordsAndLettersAreColours) {
    for (std::string_view word : {"", "Red", "grey", "white", "yellow "})
        EXPECT_FALSE(game::FindColour(word)) << word;
    for (char letter : {'R', 'w', ' ', '\0'})
        EXPECT_FALSE(game::FindColourByLetter(letter)) << int(letter);
}

} // namespace
