/*
 * Turns a face, a pixel size and a code point into a glyph rectangle in one shared bitmap,
 * rasterising on first request and answering from a hash table afterwards. FaceFor comes first:
 * Metrics, Kerning and GlyphFor index faces_ with its result unchecked, so -1 must not reach them.
 * The pixel size is state of the FreeType face, so these three set it through UseSize before
 * reading sized values. A new glyph gets its place from Reserve, is copied into pixels_, bumps
 * revision_ and ends in the table.
 */
#include "engine/render/text/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {
namespace {

constexpr int kMaxAtlasHeight = 8192;
constexpr std::size_t kGlyphTable = 4096; // a power of two

// The mask replaces a modulo and works only while size is a power of two, which doubling
// preserves.
std::size_t Slot(uint64_t key, std::size_t size) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (size - 1);
}

} // namespace

FontAtlas::FontAtlas() {
    pixels_.assign(static_cast<size_t>(width_) * height_, 0);
    glyphs_.resize(kGlyphTable);
    FT_Init_FreeType(&library_);
}

FontAtlas::~FontAtlas() {
    // FT_Done_FreeType destroys faces that are still open, so closing them after it would touch
    // freed memory.
    for (Face& face : faces_) {
        FT_Done_Face(face.face);
    }
    FT_Done_FreeType(library_);
}

bool FontAtlas::FaceCovers(int face, std::span<const char32_t> codePoints) const {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return false;
    for (const char32_t c : codePoints) {
        // Line breaks and other controls are never drawn, so no font needs to carry them.
        if (c >= 0x20 && FT_Get_Char_Index(faces_[face].face, c) == 0) return false;
    }
    return true;
}

int FontAtlas::FaceFor(std::span<const char32_t> codePoints) {
    for (int i = 0; i < static_cast<int>(faces_.size()); ++i) {
        if (FaceCovers(i, codePoints)) {
            return i;
        }
    }
    std::optional<FontFile> found = lookup_.Find(codePoints);
    if (!found) return -1;
    // The lookup may answer with a closest match whose file is loaded already; without this search
    // such a text would open the file again on each call.
    for (int i = 0; i < static_cast<int>(faces_.size()); ++i) {
        if (faces_[i].info.file == found->file) {
            return i;
        }
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library_, found->file.c_str(), found->index, &face) != 0) {
        return -1;
    }
    faces_.push_back({face, {found->file, found->family}, 0});
    return static_cast<int>(faces_.size() - 1);
}

void FontAtlas::UseSize(Face& face, int pixelSize) {
    if (face.currentSize != pixelSize) {
        FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(pixelSize));
        face.currentSize = pixelSize;
    }
}

FontMetrics FontAtlas::Metrics(int face, int pixelSize) {
    Face& f = faces_[face];
    UseSize(f, pixelSize);
    const FT_Size_Metrics& m = f.face->size->metrics;
    // FreeType counts in 1/64 pixel: an ascender of 960 becomes 15.0.
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

float FontAtlas::Kerning(int face, int pixelSize, char32_t left, char32_t right) {
    Face& f = faces_[face];
    if (!FT_HAS_KERNING(f.face)) {
        return 0.0f;
    }
    UseSize(f, pixelSize);
    FT_Vector delta{};
    FT_Get_Kerning(f.face, FT_Get_Char_Index(f.face, left), FT_Get_Char_Index(f.face, right),
                   FT_KERNING_DEFAULT, &delta);
    return static_cast<float>(delta.x) / 64.0f;
}

// The pointer leads into the hash table and goes stale when a later new glyph makes the table
// double. A failure stores nothing, so the next call tries again.
const Glyph* FontAtlas::GlyphFor(int face, int pixelSize, char32_t codePoint) {
    // Face 0 at size 16 with 'A' (0x41) gives 0x1000000041. The size must be at least 1, or face 0
    // with code point 0 would give 0, the mark of an empty slot.
    const uint64_t key =
        (static_cast<uint64_t>(face) << 48) | (static_cast<uint64_t>(pixelSize) << 32) | codePoint;
    if (const Glyph* found = FindGlyph(key)) {
        return found;
    }
    Face& f = faces_[face];
    UseSize(f, pixelSize);
    if (FT_Load_Char(f.face, codePoint, FT_LOAD_RENDER) != 0) {
        return nullptr;
    }
    const FT_GlyphSlot slot = f.face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.bearingX = slot->bitmap_left;
    glyph.bearingY = slot->bitmap_top;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    // A space has an advance but no pixels: it takes no atlas room and leaves the revision alone,
    // yet is stored like the rest.
    if (glyph.width > 0 && glyph.height > 0) {
        if (!Reserve(glyph.width, glyph.height, glyph.x, glyph.y)) {
            return nullptr;
        }
        for (int row = 0; row < glyph.height; ++row) {
            std::memcpy(&pixels_[static_cast<size_t>(glyph.y + row) * width_ + glyph.x],
                        bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch,
                        static_cast<size_t>(glyph.width));
        }
        ++revision_;
    }
    return AddGlyph(key, glyph);
}

const Glyph* FontAtlas::FindGlyph(uint64_t key) const {
    // The probe ends because AddGlyph keeps at least a quarter of the slots empty.
    for (std::size_t i = Slot(key, glyphs_.size());; i = (i + 1) & (glyphs_.size() - 1)) {
        if (glyphs_[i].key == key) return &glyphs_[i].glyph;
        if (glyphs_[i].key == 0) return nullptr;
    }
}

const Glyph* FontAtlas::AddGlyph(uint64_t key, const Glyph& glyph) {
    // 4096 slots take 3072 glyphs; the next one doubles the table. Slots depend on the table size,
    // so old entries are added afresh, and the count restarts at 0 because those nested calls
    // count them again.
    if ((glyphCount_ + 1) * 4 > glyphs_.size() * 3) {
        std::vector<GlyphEntry> old(glyphs_.size() * 2);
        old.swap(glyphs_);
        glyphCount_ = 0;
        for (const GlyphEntry& entry : old)
            if (entry.key != 0) AddGlyph(entry.key, entry.glyph);
    }
    std::size_t i = Slot(key, glyphs_.size());
    while (glyphs_[i].key != 0)
        i = (i + 1) & (glyphs_.size() - 1);
    glyphs_[i] = {key, glyph};
    ++glyphCount_;
    return &glyphs_[i].glyph;
}

// Packs glyphs left to right in rows as tall as their tallest glyph, with a pixel between
// neighbours. At width 1024 the widest glyph that fits is 1022.
bool FontAtlas::Reserve(int w, int h, int& x, int& y) {
    if (w + 2 > width_) {
        return false;
    }
    if (penX_ + w + 1 > width_) {
        penY_ += rowHeight_ + 1;
        penX_ = 1;
        rowHeight_ = 0;
    }
    // With the width fixed, the offsets of existing rows stay right and the new zeroed rows simply
    // follow them.
    while (penY_ + h + 1 > height_) {
        if (height_ * 2 > kMaxAtlasHeight) {
            return false;
        }
        height_ *= 2;
        pixels_.resize(static_cast<size_t>(width_) * height_, 0);
    }
    x = penX_;
    y = penY_;
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return true;
}

} // namespace engine
