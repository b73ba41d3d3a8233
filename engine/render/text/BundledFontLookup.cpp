#include "engine/render/text/FontLookup.h"

namespace engine {

// The page carries one font that covers every language the game ships, preloaded at this path.
FontLookup::FontLookup() = default;
FontLookup::~FontLookup() = default;

std::optional<FontFile> FontLookup::Find(std::span<const char32_t>) const {
    return FontFile{"/fonts/DejaVuSans.ttf", 0, "DejaVu Sans"};
}

} // namespace engine
