#pragma once
// Where the text renderer's fonts come from: each platform finds them its own way (fontconfig on
// the desktop, the fonts bundled with the page in the browser).
#include <optional>
#include <span>
#include <string>

namespace engine {

struct FontFile {
    std::string file;
    int index = 0; // the face within the file
    std::string family;
};

// Lives as long as the atlas that asks it.
class FontLookup {
public:
    FontLookup();
    ~FontLookup();
    FontLookup(const FontLookup&) = delete;
    FontLookup& operator=(const FontLookup&) = delete;

    // A sans-serif font with every code point, else the closest one; nothing when there is no
    // font at all.
    std::optional<FontFile> Find(std::span<const char32_t> codePoints) const;
};

} // namespace engine
