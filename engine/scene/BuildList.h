#pragma once
// The build list (content/build.json): the numbered scenes, index 0 the main scene and 1..N the
// scenes played in turn, and the scenes reached by name only. See FORMAT.md.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ContentLoader.h"

namespace engine {

struct BuildEntry {
    std::string name;
    std::string file;    // relative to the content folder
    int buildIndex = -1; // -1 for a scene reached by name only
};

class BuildList {
public:
    // Reads and checks the list: every entry names a file inside the content folder, and every
    // name is used once.
    static std::optional<BuildList> Read(const ContentRoot& root, std::string_view path,
                                         ContentErrors& errors);
    static std::optional<BuildList> Parse(const ContentRoot& root, std::string_view name,
                                          std::string_view text, ContentErrors& errors);

    int NumberedCount() const { return numbered_; }
    const BuildEntry* Find(std::string_view name) const;
    const BuildEntry* At(int buildIndex) const;
    // The scene a run opens with.
    const BuildEntry& First() const { return entries_[first_]; }
    // Numbered scenes in order, then the named ones.
    const std::vector<BuildEntry>& Entries() const { return entries_; }

private:
    std::vector<BuildEntry> entries_;
    int numbered_ = 0;
    std::size_t first_ = 0;
};

} // namespace engine
