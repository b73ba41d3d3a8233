/*
 * Interns strings in one process-wide table that maps a text to its index and the index back to
 * the text.
 */
#include "engine/core/Name.h"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {

struct TransparentHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct NameTable {
    // Appending to a deque moves no element, so references returned by Text() stay valid as names
    // are added.
    std::deque<std::string> texts{std::string()};
    std::unordered_map<std::string, std::uint32_t, TransparentHash, std::equal_to<>> indices{{"", 0}};
};

NameTable& Table() {
    static NameTable table;
    return table;
}

} // namespace

Name::Name(std::string_view text) {
    auto& table = Table();
    if (auto found = table.indices.find(text); found != table.indices.end()) {
        index_ = found->second;
        return;
    }
    // Read before the append, so it is the new text's position: 1 for the first one after the
    // empty name.
    index_ = static_cast<std::uint32_t>(table.texts.size());
    table.texts.emplace_back(text);
    table.indices.emplace(table.texts.back(), index_);
}

const std::string& Name::Text() const {
    return Table().texts[index_];
}

} // namespace engine
