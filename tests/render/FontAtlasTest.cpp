/*
 * Follows text from raw UTF-8 bytes to placed glyph quads. Bytes are decoded to code points, the
 * atlas picks a face that covers them and packs each glyph at the asked pixel size, and the text
 * renderer measures, aligns and wraps on top of that atlas. No GL context is opened here, as the
 * atlas pixels are read straight from memory. A face has to be found before its glyphs can be
 * asked for, and the tests build their own atlas, so none depends on what another has packed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Utf8.h"
#include "engine/render/text/FontAtlas.h"
#include "engine/render/text/TextRenderer.h"

namespace {

using namespace engine;

TEST(Utf8Test, DecodesValidSequencesAndReplacesBrokenOnes) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // In the last case E2 announces three bytes but 0x28 is no continuation byte, so E2 alone
    // becomes U+FFFD, 0x28 is read afresh as '(' and the stray A1 gives a second U+FFFD. A letter
    // after a hex escape must not be a hex digit, or the compiler reads it as part of the escape;
    // the 'z' and 'v' here are not.
    const Case cases[] = {
        {"Az", U"Az"},
        {"N\xC3\xADvel", U"N\u00EDvel"},
        {"\xD0\xA3\xD1\x80", U"\u0423\u0440"},
        {"\xE2\x80\x94", U"\u2014"},
        {"\xF0\x9F\x8E\xAE", U"\U0001F3AE"},
        {"a\xE2\x80", U"a\uFFFD"},          // cut short at the end
        {"\xC0\xAFz", U"\uFFFDz"},          // overlong '/'
        {"\xED\xA0\x80z", U"\uFFFDz"},      // surrogate half
        {"\x80z", U"\uFFFDz"},              // stray continuation byte
        {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"}, // broken in the middle, resumes at once
    };
    // Shared by the cases without being cleared, so the comparison also fails if decoding appends
    // to the old contents instead of replacing them.
    std::vector<char32_t> out;
    for (const Case& c : cases) {
        DecodeUtf8(c.bytes, out);
        EXPECT_EQ(std::u32string(out.begin(), out.end()), c.expected)
            << "input " << c.bytes.size() << " bytes";
    }
}

TEST(FontAtlasTest, FindsOneFaceCoveringAccentedLatinAndCyrillic) {
    FontAtlas atlas;
    std::vector<char32_t> codePoints;
    DecodeUtf8("Nível Concluído — Уровень пройден", codePoints);
    // One face must cover the whole mixed string; a negative result means that none was found.
    const int face = atlas.FaceFor(codePoints);
    ASSERT_GE(face, 0);
    EXPECT_TRUE(atlas.FaceCovers(face, codePoints));
    EXPECT_EQ(atlas.Info(face).family, "DejaVu Sans");
    for (const char32_t c : codePoints) {
        const Glyph* glyph = atlas.GlyphFor(face, 20, c);
        ASSERT_NE(glyph, nullptr);
        EXPECT_GT(glyph->advance, 0.0f);
    }
}

TEST(FontAtlasTest, GrowingKeepsGlyphsAlreadyPacked) {
    FontAtlas atlas;
    std::vector<char32_t> text;
    DecodeUtf8("A", text);
    const int face = atlas.FaceFor(text);
    ASSERT_GE(face, 0);
    // Copied by value, so that the checks below compare with the place and size the glyph had
    // before the atlas grew.
    const Glyph first = *atlas.GlyphFor(face, 40, U'A');
    std::vector<uint8_t> before;
    for (int row = 0; row < first.height; ++row) {
        // One byte per pixel, rows stored one after another: pixel (x, y) is at y * width + x.
        const auto* start = &atlas.pixels()[static_cast<size_t>(first.y + row) * atlas.width() + first.x];
        before.insert(before.end(), start, start + first.width);
    }
    const int startHeight = atlas.height();
    // Up to 64 Cyrillic letters at 96 px fill the atlas, and the loop stops at the first one that
    // makes it taller.
    for (char32_t c = 0x410; c < 0x450 && atlas.height() == startHeight; ++c) {
        ASSERT_NE(atlas.GlyphFor(face, 96, c), nullptr);
    }
    // Without growth the comparison below would pass without testing anything.
    ASSERT_GT(atlas.height(), startHeight);
    std::vector<uint8_t> after;
    for (int row = 0; row < first.height; ++row) {
        // Reads at the old position on purpose: quads laid out before the growth still point
        // there.
        const auto* start = &atlas.pixels()[static_cast<size_t>(first.y + row) * atlas.width() + first.x];
        after.insert(after.end(), start, start + first.width);
    }
    EXPECT_EQ(before, after);
    EXPECT_EQ(atlas.GlyphFor(face, 40, U'A')->y, first.y);
}

TEST(TextRendererTest, AlignsLinesInsideTheRect) {
    FontAtlas atlas;
    TextRenderer text(atlas);
    // UI rects count y upwards, so this one spans 50 to 250 and Start means the top. A 24 px line
    // at the top has its middle 12 below 250, at 238; at the bottom it is 12 above 50, at 62.
    const UiRect rect{100, 50, 400, 200};
    const std::string line = "Уровень";
    const float width = text.Measure(line, 24).x;
    ASSERT_GT(width, 50.0f);
    struct Case {
        TextAlign horizontal, vertical;
        float expectLeft; // where the ink starts, give or take a side bearing
        float expectMidY; // vertical middle of the ink
    };
    const Case cases[] = {{TextAlign::Start, TextAlign::Start, 100, 250 - 12},
                          {TextAlign::Center, TextAlign::Center, 100 + (400 - width) / 2, 150},
                          {TextAlign::End, TextAlign::End, 500 - width, 50 + 12}};
    for (const Case& c : cases) {
        std::vector<GlyphQuad> quads;
        text.Layout(line, 24, rect, c.horizontal, c.vertical, true, quads);
        // Seven letters, one quad each.
        ASSERT_EQ(quads.size(), 7u);
        // Each extreme starts on the far side, so the first quad replaces it.
        float left = 1e9f, top = -1e9f, bottom = 1e9f;
        for (const GlyphQuad& q : quads) {
            left = std::min(left, q.min.x);
            bottom = std::min(bottom, q.min.y);
            top = std::max(top, q.max.y);
        }
        EXPECT_NEAR(left, c.expectLeft, 4.0f);
        EXPECT_NEAR((top + bottom) / 2, c.expectMidY, 8.0f);
    }
    // Two lines: the block is twice as high, the second line sits below the first.
    const glm::vec2 one = text.Measure("Ab", 24);
    const glm::vec2 two = text.Measure("Ab\nAbc", 24);
    // "Abc" is wider than "Ab", so the width has to come from the widest line, not the first.
    EXPECT_GT(two.x, one.x);
    EXPECT_GT(two.y, one.y * 1.6f);
}

// Too wide for its box, a text breaks only at plain spaces, never at a no-break space (French
// sets one before ? and !), and a sentence does not end on one word alone when the word before it
// fits beside it.
TEST(TextRendererTest, WrapsAtPlainSpacesWithoutLeavingOneWordAlone) {
    FontAtlas atlas;
    TextRenderer text(atlas);
    struct Case {
        std::string utf8;
        std::string widthOf; // the box is this wide, plus 2 px
        std::string drawn;
    };
    // In the first case "Quitter le jeu" fits, but the question mark is tied to "jeu" and no
    // longer does. Moving "jeu ?" down would leave it alone, so "le" goes with it. In the third
    // case the two words do not fit side by side, so the last one stays alone. The last case shows
    // that a line break already in the text is kept.
    const Case cases[] = {
        {"Quitter le jeu\u202f?", "Quitter le jeu", "Quitter\nle jeu\u202f?"},
        {"Осталось подсказок: 15", "Осталось подсказок:", "Осталось\nподсказок: 15"},
        {"Визуальные эффекты", "Визуальные", "Визуальные\nэффекты"},
        {"Merci\u00a0! Les pubs\nsont là.", "Merci\u00a0! Les", "Merci\u00a0!\nLes pubs\nsont là."},
    };
    for (const Case& c : cases) {
        // The box is far higher than the lines need, so only its width can force a change.
        const UiRect rect{0, 0, text.Measure(c.widthOf, 24).x + 2.0f, 400};
        const TextRenderer::Fitted fitted = text.Fit(c.utf8, 24, rect);
        EXPECT_EQ(fitted.text, c.drawn) << c.utf8;
        // The text has to be wrapped at its full size, not shrunk to fit.
        EXPECT_EQ(fitted.pixelSize, 24.0f) << c.utf8;
    }
}

} // namespace
