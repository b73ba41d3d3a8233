#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/world/PieceCatalogue.h"
#include "game/world/PieceNames.h"

namespace {

using game::kColours;
using game::kPieceKinds;

// Words, letters and button tags each name one colour, and only exactly.
TEST(PieceCatalogue, EachColourIsFoundByItsWordLetterAndButtonTagAlone) {
    for (const game::Colour& colour : kColours) {
        EXPECT_EQ(game::FindColour(colour.word), &colour) << colour.word;
        EXPECT_EQ(game::FindColourByLetter(colour.letter), &colour) << colour.word;
        EXPECT_EQ(game::FindColourByButtonTag(colour.buttonTag), &colour) << colour.word;
        EXPECT_EQ(game::FindColour(std::string(colour.word) + " "), nullptr);
    }
    for (std::string_view word : {"", "Red", "grey", "white"})
        EXPECT_EQ(game::FindColour(word), nullptr) << word;
    for (char letter : {'R', 'w', ' ', '\0'})
        EXPECT_EQ(game::FindColourByLetter(letter), nullptr) << int(letter);
    EXPECT_EQ(game::FindColourByButtonTag("change_button_"), nullptr);
}

// A tap takes a button through every colour once before it comes back; the spawner places every
// colour once.
TEST(PieceCatalogue, TheColourCycleAndTheSpawnOrderVisitEveryColourOnce) {
    std::set<const game::Colour*> cycled;
    const game::Colour* colour = &kColours[0];
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        cycled.insert(colour);
        colour = &game::NextInCycle(*colour);
    }
    EXPECT_EQ(colour, &kColours[0]);
    EXPECT_EQ(cycled.size(), kColours.size());
    const auto order = game::ColoursInSpawnOrder();
    EXPECT_EQ(std::set<std::size_t>(order.begin(), order.end()).size(), kColours.size());
}

// The name of every piece the catalogue makes reads back as its kind and colour, and no two
// pieces share a template.
TEST(PieceCatalogue, PieceNamesReadBackAndTemplatesAreDistinct) {
    std::set<std::string> templates;
    for (const game::PieceKind& kind : kPieceKinds) {
        for (const game::Colour& colour : kColours) {
            const std::string name = game::PieceObjectName(kind, colour);
            SCOPED_TRACE(name);
            for (const std::string& end : {name, game::SecondEndName(kind, colour)}) {
                const auto parsed = kind.family == game::Family::Relay ? game::ParseRelayName(end)
                                                                       : game::ParsePortalName(end);
                ASSERT_TRUE(parsed);
                EXPECT_EQ(parsed->kind, &kind);
                EXPECT_EQ(parsed->colourLetter, colour.letter);
            }
            EXPECT_TRUE(templates.insert(game::TemplateName(kind, colour)).second);
        }
        EXPECT_EQ(game::FindKind(kind.family, kind.code), &kind);
        std::set<std::string_view> faces(kind.faces.begin(), kind.faces.end());
        EXPECT_EQ(faces.size(), kind.faces.count) << "one launch point per face";
    }
}

} // namespace
