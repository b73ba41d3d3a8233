#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderFrame.h"
#include "engine/render/text/FontAtlas.h"

namespace engine {

// One glyph placed on screen: pixel corners (bottom-left origin, y up) and the glyph's
// rectangle in the atlas in atlas pixels (top-down), turned into texture coordinates at draw time
// because the atlas may grow while a frame's texts are laid out.
struct GlyphQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 atlasMin{0.0f};
    glm::vec2 atlasMax{0.0f};
};

// Lays out UTF-8 text with the fonts of a FontAtlas: one face per text (the first one that has
// every code point), explicit line breaks, kerning, alignment inside a rectangle.
class TextRenderer {
public:
    explicit TextRenderer(FontAtlas& atlas) : atlas_(atlas) {}

    // Width of the widest line and height of all lines, in pixels.
    glm::vec2 Measure(std::string_view utf8, float pixelSize);
    // The size at which `utf8` fits inside `rect`: `pixelSize` itself when it fits, else the
    // largest smaller whole size that does (at least 1).
    float FittedSize(std::string_view utf8, float pixelSize, UiRect rect);
    // How `utf8` is drawn inside `rect`: as it is when it fits; else broken at spaces onto more
    // lines or shrunk, whichever keeps it larger. `text` may point into this renderer, valid
    // until its next call.
    struct Fitted {
        std::string_view text;
        float pixelSize = 0.0f;
    };
    Fitted Fit(std::string_view utf8, float pixelSize, UiRect rect);
    // Appends the glyphs of `utf8` aligned inside `rect`, fitted to it.
    // Without `wrap` it is only shrunk.
    void Layout(std::string_view utf8, float pixelSize, UiRect rect, TextAlign horizontal, TextAlign vertical,
                bool wrap, std::vector<GlyphQuad>& out);
    // The face the last Measure or Layout used, -1 if none could be found.

private:
    // Decodes, picks the face and fills lineWidths_; returns false when no font is available.
    bool Prepare(std::string_view utf8, int pixelSize);

    // `utf8` with line breaks at spaces so that lines stay within `width` where words allow.
    const std::string& Wrapped(std::string_view utf8, float pixelSize, float width);

    FontAtlas& atlas_;
    std::string wrapped_;
    std::vector<char32_t> codePoints_;
    std::vector<float> lineWidths_;
    int lastFace_ = -1;
};

} // namespace engine
