#pragma once

#include <string_view>
#include <vector>

namespace engine {

// Replacement character for malformed input: a bad byte in a translated string should show as a
// visible box, not cut the rest of the text.
inline constexpr char32_t kReplacementCodePoint = 0xFFFD;

// Decodes UTF-8 into `out` (cleared first, capacity kept so that per-frame decoding does not
// allocate once the buffer has grown). Overlong forms, surrogates and truncated sequences each
// become one replacement code point.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

} // namespace engine
