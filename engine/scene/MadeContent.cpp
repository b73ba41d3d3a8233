/*
 * Keeps texts under their normalised names; Add and Find both go through Normal, so different
 * spellings of a name meet at one entry.
 */
#include "engine/scene/MadeContent.h"

#include <filesystem>

namespace engine {

std::string MadeContent::Normal(std::string_view name) {
    return std::filesystem::path(std::string(name)).lexically_normal().generic_string();
}

void MadeContent::Add(std::string_view name, std::string text) {
    texts_.insert_or_assign(Normal(name), std::move(text));
}

const std::string* MadeContent::Find(std::string_view name) const {
    if (texts_.empty()) return nullptr;
    auto found = texts_.find(Normal(name));
    // The pointer survives adding other names, since map entries do not move.
    return found == texts_.end() ? nullptr : &found->second;
}

} // namespace engine
