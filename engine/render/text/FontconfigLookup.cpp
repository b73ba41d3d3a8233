/*
 * Finds a sans-serif font for a text through fontconfig. Find builds a pattern from the family and
 * the text's characters, has fontconfig sort the fonts by closeness, and takes the first that has
 * every character, or else the closest usable one. The constructor and destructor count the live
 * lookups, so that the first starts the library and the last shuts it down.
 */
#include <fontconfig/fontconfig.h>

#include "engine/render/text/FontLookup.h"

namespace engine {
namespace {

// fontconfig is process-wide: the last lookup to go releases it, so that leak checks stay clean.
int liveLookups = 0;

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

FontLookup::FontLookup() {
    if (liveLookups++ == 0) {
        FcInit();
    }
}

FontLookup::~FontLookup() {
    if (--liveLookups == 0) {
        FcFini();
    }
}

std::optional<FontFile> FontLookup::Find(std::span<const char32_t> codePoints) const {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcCharSet* wanted = FcCharSetCreate();
    for (const char32_t c : codePoints) {
        if (c >= 0x20) {
            FcCharSetAddChar(wanted, c);
        }
    }
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    // Both substitutions must come before the sort: they apply the configured rules and fill in
    // fields the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);

    FcPattern* best = nullptr;
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
        FcCharSet* charset = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch ||
            FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) {
            continue;
        }
        // The list runs from closest to farthest, so the first usable entry is the fallback.
        if (best == nullptr) {
            best = fonts->fonts[i];
        }
        if (CharsetHasAll(charset, codePoints)) {
            best = fonts->fonts[i];
            break;
        }
    }
    std::optional<FontFile> found;
    if (best != nullptr) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        int index = 0;
        FcPatternGetString(best, FC_FILE, 0, &file);
        FcPatternGetInteger(best, FC_INDEX, 0, &index);
        FcPatternGetString(best, FC_FAMILY, 0, &family);
        // The strings belong to the font's pattern, so they are copied here, before the set is
        // destroyed.
        found = FontFile{reinterpret_cast<const char*>(file), index,
                         family != nullptr ? reinterpret_cast<const char*>(family) : ""};
    }
    if (fonts != nullptr) {
        FcFontSetDestroy(fonts);
    }
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return found;
}

} // namespace engine
