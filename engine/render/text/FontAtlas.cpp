#include "engine/render/text/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {
namespace {

constexpr int kMaxAtlasHeight = 8192;

// fontconfig is process-wide: the last atlas to go releases it, so that leak checks stay clean.
int liveAtlases = 0;

bool CharsetHasAll(const FcCharSet* charset, std::span<const char32_t> codePoints) {
    for (const char32_t c : codePoints) {
        // Line breaks and other controls are never drawn, so no font needs to carry them.
        if (c >= 0x20 && FcCharSetHasChar(charset, c) == FcFalse) {
            return false;
        }
    }
    return true;
}

} // namespace

FontAtlas::FontAtlas() {
    pixels_.assign(static_cast<size_t>(width_) * height_, 0);
    FT_Init_FreeType(&library_);
    if (liveAtlases++ == 0) {
        FcInit();
    }
}

FontAtlas::~FontAtlas() {
    for (Face& face : faces_) {
        FT_Done_Face(face.face);
        FcCharSetDestroy(face.charset);
    }
    FT_Done_FreeType(library_);
    if (--liveAtlases == 0) {
        FcFini();
    }
}

bool FontAtlas::FaceCovers(int face, std::span<const char32_t> codePoints) const {
    return face >= 0 && face < static_cast<int>(faces_.size()) &&
           CharsetHasAll(faces_[face].charset, codePoints);
}

int FontAtlas::FaceFor(std::span<const char32_t> codePoints) {
    for (int i = 0; i < static_cast<int>(faces_.size()); ++i) {
        if (FaceCovers(i, codePoints)) {
            return i;
        }
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcCharSet* wanted = FcCharSetCreate();
    for (const char32_t c : codePoints) {
        if (c >= 0x20) {
            FcCharSetAddChar(wanted, c);
        }
    }
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);

    int chosen = -1;
    FcPattern* best = nullptr;
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
        FcCharSet* charset = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch ||
            FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) {
            continue;
        }
        if (best == nullptr) {
            best = fonts->fonts[i];
        }
        if (CharsetHasAll(charset, codePoints)) {
            best = fonts->fonts[i];
            break;
        }
    }
    if (best != nullptr) {
        FcCharSet* charset = nullptr;
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        int index = 0;
        FcPatternGetCharSet(best, FC_CHARSET, 0, &charset);
        FcPatternGetString(best, FC_FILE, 0, &file);
        FcPatternGetInteger(best, FC_INDEX, 0, &index);
        FcPatternGetString(best, FC_FAMILY, 0, &family);
        const std::string path(reinterpret_cast<const char*>(file));
        for (int i = 0; i < static_cast<int>(faces_.size()) && chosen < 0; ++i) {
            if (faces_[i].info.file == path) {
                chosen = i;
            }
        }
        if (chosen < 0) {
            chosen = LoadFace(path, index, FcCharSetCopy(charset),
                              family != nullptr ? reinterpret_cast<const char*>(family) : "");
        }
    }
    if (fonts != nullptr) {
        FcFontSetDestroy(fonts);
    }
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return chosen;
}

int FontAtlas::LoadFace(const std::string& file, int index, FcCharSet* charset, const std::string& family) {
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file.c_str(), index, &face) != 0) {
        FcCharSetDestroy(charset);
        return -1;
    }
    faces_.push_back({face, charset, {file, family}, 0});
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

const Glyph* FontAtlas::GlyphFor(int face, int pixelSize, char32_t codePoint) {
    const uint64_t key =
        (static_cast<uint64_t>(face) << 48) | (static_cast<uint64_t>(pixelSize) << 32) | codePoint;
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) {
        return &found->second;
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
    return &glyphs_.emplace(key, glyph).first->second;
}

bool FontAtlas::Reserve(int w, int h, int& x, int& y) {
    if (w + 2 > width_) {
        return false;
    }
    if (penX_ + w + 1 > width_) {
        penY_ += rowHeight_ + 1;
        penX_ = 1;
        rowHeight_ = 0;
    }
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
