#include <gtest/gtest.h>

#include <string_view>

#include "game/menu/FixedTexts.h"

namespace {

using game::FixedText;
using game::Language;

TEST(FixedTexts, EveryTextHasEveryLanguage) {
    for (FixedText text : game::FixedTexts) {
        for (Language language : game::Languages) {
            EXPECT_FALSE(game::FixedTextFor(text, language).empty())
                << "text " << int(text) << ", language " << int(language);
        }
    }
}

// The tile title and the time units read the same in every language. (What the texts say is
// shown where the game writes them: the level title, the hint balance and the times.)
TEST(FixedTexts, SharedTextsIgnoreTheLanguage) {
    for (FixedText text :
         {FixedText::TileTitle, FixedText::TimeHours, FixedText::TimeMinutes, FixedText::TimeSeconds,
          FixedText::TileHours, FixedText::TileMinutes, FixedText::TileSeconds}) {
        for (Language language : game::Languages) {
            EXPECT_EQ(game::FixedTextFor(text, language), game::FixedTextFor(text, Language::English))
                << "text " << int(text) << ", language " << int(language);
        }
    }
}

} // namespace
