/*
 * Turns UTF-8 into code points in one pass, consuming at least one byte each round, so that
 * malformed input cannot stall it.
 */
#include "engine/render/Utf8.h"

namespace engine {

void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int length = 0;
        char32_t codePoint = 0;
        // The smallest value that needs this length; the bytes C0 80 decode to 0, below 0x80, and
        // are rejected as overlong.
        char32_t minimum = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
            minimum = 0x10000;
        } else {
            out.push_back(kReplacementCodePoint);
            ++i;
            continue;
        }
        int taken = 1;
        while (taken < length && i + taken < size && (bytes[i + taken] & 0xC0) == 0x80) {
            // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
            codePoint = (codePoint << 6) | (bytes[i + taken] & 0x3F);
            ++taken;
        }
        const bool complete = taken == length;
        const bool valid = complete && codePoint >= minimum && codePoint <= 0x10FFFF &&
                           !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
        out.push_back(valid ? codePoint : kReplacementCodePoint);
        // Skips only the bytes taken: after E2 82 41 one replacement comes out and 41 is read next
        // as its own character.
        i += taken;
    }
}

} // namespace engine
