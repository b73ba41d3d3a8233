#pragma once
// Content files that the run makes from code instead of reading them from the content folder: a
// game's piece templates and materials, written from its catalogue at start, so that no file a
// tool could write is kept beside the authored ones. A made file is named like one on disk
// ("templates/relay.json", "materials/block.json") and hides a file of the same name there.
#include <map>
#include <string>
#include <string_view>

namespace engine {

class MadeContent {
public:
    // `name` must be a content name (ContentRoot::CheckName); a name added again takes the new text.
    void Add(std::string_view name, std::string text);
    // The text of the made file `name` names ("templates/./relay.json" names "templates/relay.json"),
    // or null.
    const std::string* Find(std::string_view name) const;
    // The name as messages and caches know it, with "." steps and doubled slashes gone.
    static std::string Normal(std::string_view name);
    // Every made file's text, by name.
    const std::map<std::string, std::string, std::less<>>& Files() const { return texts_; }

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

} // namespace engine
