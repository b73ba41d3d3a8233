/*
 * Measures, shrinks, wraps and places text, with Prepare as the common base: it decodes the text,
 * picks the face and leaves the code points and one width per line in members. Each measurement
 * overwrites those members, so Layout settles text and size first and runs Prepare once more
 * before it reads them. Fit chooses between shrinking and wrapping by comparing the sizes
 * FittedSize finds for both. Glyph pointers from the atlas are used up within one loop step,
 * before another glyph is requested.
 */
#include "engine/render/text/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Utf8.h"

namespace engine {
namespace {

int PixelSize(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

} // namespace

// On success lineWidths_ has one entry more than there are line breaks, so even an empty text has
// one line of width 0, and callers may read the first entry unchecked. On failure it is empty.
bool TextRenderer::Prepare(std::string_view utf8, int pixelSize) {
    DecodeUtf8(utf8, codePoints_);
    lastFace_ = atlas_.FaceFor(codePoints_);
    lineWidths_.clear();
    if (lastFace_ < 0) {
        return false;
    }
    float width = 0.0f;
    char32_t previous = 0;
    for (const char32_t c : codePoints_) {
        if (c == U'\n') {
            lineWidths_.push_back(width);
            width = 0.0f;
            // No kerning across a break: the first glyph of a line has no left neighbour.
            previous = 0;
            continue;
        }
        if (const Glyph* glyph = atlas_.GlyphFor(lastFace_, pixelSize, c)) {
            width +=
                glyph->advance + (previous != 0 ? atlas_.Kerning(lastFace_, pixelSize, previous, c) : 0.0f);
        }
        previous = c;
    }
    lineWidths_.push_back(width);
    return true;
}

glm::vec2 TextRenderer::Measure(std::string_view utf8, float pixelSize) {
    const int px = PixelSize(pixelSize);
    if (!Prepare(utf8, px)) {
        return glm::vec2(0.0f);
    }
    const FontMetrics metrics = atlas_.Metrics(lastFace_, px);
    const float widest = *std::max_element(lineWidths_.begin(), lineWidths_.end());
    const float lines = static_cast<float>(lineWidths_.size());
    // The descender is negative, so subtracting it adds the part below the baseline. Three lines
    // with line height 20, ascender 15 and descender -4 are 2 * 20 + 15 + 4 = 59 high.
    return {widest, (lines - 1.0f) * metrics.lineHeight + metrics.ascender - metrics.descender};
}

float TextRenderer::FittedSize(std::string_view utf8, float pixelSize, UiRect rect) {
    const glm::vec2 size = Measure(utf8, pixelSize);
    if (size.x <= rect.width && size.y <= rect.height) return pixelSize;
    // Glyph sizes are whole pixels and do not scale exactly: step down from the proportional size.
    const float scale =
        std::min(size.x > 0.0f ? rect.width / size.x : 1.0f, size.y > 0.0f ? rect.height / size.y : 1.0f);
    // A text 200 wide at size 20 in a rectangle 150 wide starts at 15 and goes down from there
    // until it measures small enough. A rectangle without room ends at size 1, even though the
    // text does not fit.
    float fitted = std::floor(pixelSize * std::max(scale, 0.0f));
    while (fitted > 1.0f) {
        const glm::vec2 smaller = Measure(utf8, fitted);
        if (smaller.x <= rect.width && smaller.y <= rect.height) break;
        fitted -= 1.0f;
    }
    return std::max(fitted, 1.0f);
}

// Adds words to the current line while they fit. The result lives in wrapped_ until the next call,
// and `utf8` must not point into it, since it is cleared first.
const std::string& TextRenderer::Wrapped(std::string_view utf8, float pixelSize, float width) {
    wrapped_.clear();
    std::size_t lineStart = 0;                // in wrapped_
    std::size_t brokenAt = std::string::npos; // the break this wrapping made before lineStart
    std::size_t previousStart = 0;            // where the line before that break starts
    // Measures to the end of wrapped_, so `from` has to lie in the last line.
    const auto lineWidth = [&](std::size_t from) {
        return Measure(std::string_view(wrapped_).substr(from), pixelSize).x;
    };
    // A sentence that would end on one word alone takes the word before it down too, when the
    // two fit on the last line.
    const auto keepLastWordCompany = [&] {
        // "one two three\nfour" becomes "one two\nthree four" when the new last line fits, else
        // both characters are put back. Nothing moves if the text itself made the break, if the
        // last line has several words, or if the line above has just one, which would leave it
        // empty.
        if (brokenAt == std::string::npos || brokenAt + 1 != lineStart) return;
        if (wrapped_.find(' ', lineStart) != std::string::npos) return;
        const std::size_t space = wrapped_.rfind(' ', brokenAt - 1);
        if (space == std::string::npos || space <= previousStart) return;
        wrapped_[brokenAt] = ' ';
        wrapped_[space] = '\n';
        if (lineWidth(space + 1) > width) {
            wrapped_[space] = ' ';
            wrapped_[brokenAt] = '\n';
        }
    };
    std::size_t at = 0;
    // The bound is inclusive so that an empty text, or the empty line after a final break, still
    // gets its turn; the step past `end` then stops the loop.
    while (at <= utf8.size()) {
        std::size_t end = utf8.find_first_of(" \n", at);
        if (end == std::string_view::npos) end = utf8.size();
        const std::string_view word = utf8.substr(at, end - at);
        const std::size_t before = wrapped_.size();
        if (before > lineStart) wrapped_ += ' ';
        wrapped_ += word;
        // The word is measured in place, and if the line is now too wide the space before it turns
        // into the break, leaving all other positions as they were. The first word of a line is
        // exempt, so a word wider than `width` stays whole on its own line.
        if (before > lineStart && lineWidth(lineStart) > width) {
            wrapped_[before] = '\n';
            previousStart = lineStart;
            brokenAt = before;
            lineStart = before + 1;
        }
        if (end == utf8.size() || utf8[end] == '\n') {
            keepLastWordCompany();
            brokenAt = std::string::npos;
        }
        if (end < utf8.size() && utf8[end] == '\n') {
            wrapped_ += '\n';
            lineStart = wrapped_.size();
        }
        at = end + 1;
    }
    return wrapped_;
}

TextRenderer::Fitted TextRenderer::Fit(std::string_view utf8, float pixelSize, UiRect rect) {
    const glm::vec2 size = Measure(utf8, pixelSize);
    if (size.x <= rect.width && size.y <= rect.height) return {utf8, pixelSize};
    const float shrunk = FittedSize(utf8, pixelSize, rect);
    // Here the height alone is too large, and more lines would only add to it.
    if (size.x <= rect.width) return {utf8, shrunk};
    // Too wide: broken at spaces onto more lines, when that keeps it larger than shrinking does.
    const std::string& wrapped = Wrapped(utf8, pixelSize, rect.width);
    const float wrappedSize = FittedSize(wrapped, pixelSize, rect);
    // On a tie the text stays unwrapped.
    if (wrappedSize > shrunk) return {wrapped, wrappedSize};
    return {utf8, shrunk};
}

void TextRenderer::Layout(std::string_view utf8, float pixelSize, UiRect rect, TextAlign horizontal,
                          TextAlign vertical, bool wrap, std::vector<GlyphQuad>& out) {
    const Fitted fitted = wrap ? Fit(utf8, pixelSize, rect) : Fitted{utf8, FittedSize(utf8, pixelSize, rect)};
    utf8 = fitted.text;
    const int px = PixelSize(fitted.pixelSize);
    // Fitting has left the members filled for whichever text and size it tried last, so they are
    // filled again for the final choice.
    if (!Prepare(utf8, px)) {
        return;
    }
    const FontMetrics metrics = atlas_.Metrics(lastFace_, px);
    const float blockHeight = static_cast<float>(lineWidths_.size() - 1) * metrics.lineHeight +
                              metrics.ascender - metrics.descender;
    // y points up, so the block hangs down from `top`. Centering a block 20 high in a rectangle at
    // y 100 with height 50 gives top 135, with 15 free above and below.
    float top = rect.y + rect.height;
    if (vertical == TextAlign::Center) {
        top = rect.y + (rect.height + blockHeight) * 0.5f;
    } else if (vertical == TextAlign::End) {
        top = rect.y + blockHeight;
    }
    const auto lineStart = [&](float lineWidth) {
        switch (horizontal) {
        case TextAlign::Start:
            return rect.x;
        case TextAlign::Center:
            return rect.x + (rect.width - lineWidth) * 0.5f;
        case TextAlign::End:
            return rect.x + rect.width - lineWidth;
        }
        return rect.x;
    };

    size_t line = 0;
    float baseline = std::round(top - metrics.ascender);
    float pen = lineStart(lineWidths_[0]);
    char32_t previous = 0;
    for (const char32_t c : codePoints_) {
        if (c == U'\n') {
            ++line;
            baseline = std::round(baseline - metrics.lineHeight);
            pen = lineStart(lineWidths_[line]);
            previous = 0;
            continue;
        }
        const Glyph* glyph = atlas_.GlyphFor(lastFace_, px, c);
        if (glyph == nullptr) {
            continue;
        }
        if (previous != 0) {
            pen += atlas_.Kerning(lastFace_, px, previous, c);
        }
        previous = c;
        if (glyph->width > 0) {
            GlyphQuad quad;
            // The pen keeps its fraction and just the quad is rounded, so rounding errors do not
            // add up along a line. With baseline 100, bearingY 9 and height 12 the quad spans 97
            // to 109.
            quad.min = {std::round(pen) + static_cast<float>(glyph->bearingX),
                        baseline + static_cast<float>(glyph->bearingY - glyph->height)};
            quad.max = quad.min + glm::vec2(glyph->width, glyph->height);
            quad.atlasMin = {glyph->x, glyph->y};
            quad.atlasMax = {glyph->x + glyph->width, glyph->y + glyph->height};
            out.push_back(quad);
        }
        pen += glyph->advance;
    }
}

} // namespace engine
