#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/text/FontLookup.h"

// FreeType stays out of the header: only the render code sees it.
struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

struct Glyph {
    int x = 0, y = 0;          // top-left corner in the atlas, pixels
    int width = 0, height = 0; // bitmap size, pixels
    int bearingX = 0;          // pen to bitmap's left edge
    int bearingY = 0;          // baseline to bitmap's top edge (up positive)
    float advance = 0.0f;
};

struct FontMetrics {
    float ascender = 0.0f;
    float descender = 0.0f; // negative: below the baseline
    float lineHeight = 0.0f;
};

// Finds fonts through the platform's FontLookup, rasterises glyphs with FreeType and packs them into one
// single-channel atlas that grows on demand. Glyph rectangles stay valid when the atlas grows
// (it only gets taller), so callers turn them into texture coordinates with the current size.
class FontAtlas {
public:
    struct FaceInfo {
        std::string file;
        std::string family;
    };

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Index of a loaded face that covers every code point, asking the lookup for a sans-serif
    // face with all of them when no loaded face does. -1 when no font at all can be loaded;
    // a text no installed font covers entirely gets the closest match.
    int FaceFor(std::span<const char32_t> codePoints);
    bool FaceCovers(int face, std::span<const char32_t> codePoints) const;
    const FaceInfo& Info(int face) const { return faces_[face].info; }

    FontMetrics Metrics(int face, int pixelSize);
    // Rasterises on first use; nullptr only when the atlas could not take the glyph.
    const Glyph* GlyphFor(int face, int pixelSize, char32_t codePoint);
    float Kerning(int face, int pixelSize, char32_t left, char32_t right);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Bumped whenever pixels change, so that the GPU copy knows when to refresh.
    uint64_t revision() const { return revision_; }

private:
    struct Face {
        FT_FaceRec_* face = nullptr;
        FaceInfo info;
        int currentSize = 0;
    };

    // A glyph by its key (face, pixel size, code point; never 0), in a table of open addressing
    // made up front: a text laid out at a size it never had (a panel popping in) adds glyphs
    // without allocating, until the table passes three quarters full and doubles.
    struct GlyphEntry {
        uint64_t key = 0; // 0: empty
        Glyph glyph;
    };
    const Glyph* FindGlyph(uint64_t key) const;
    const Glyph* AddGlyph(uint64_t key, const Glyph& glyph);

    void UseSize(Face& face, int pixelSize);
    bool Reserve(int w, int h, int& x, int& y);

    FontLookup lookup_;
    FT_LibraryRec_* library_ = nullptr;
    std::vector<Face> faces_;
    std::vector<GlyphEntry> glyphs_;
    std::size_t glyphCount_ = 0;
    std::vector<uint8_t> pixels_;
    int width_ = 1024;
    int height_ = 256;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    uint64_t revision_ = 1;
};

} // namespace engine
