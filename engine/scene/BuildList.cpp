/*
 * Reads a JSON list of scenes into one vector, numbered scenes first and named ones behind them,
 * and looks them up by name or build index. Read gets the text through the content root and hands
 * it to Parse, which checks it and gathers as many faults as it can before giving up. A list comes
 * back only if Parse added no error, so callers do not see a half-valid one.
 */
#include "engine/scene/BuildList.h"

#include <algorithm>

#include "engine/content/JsonText.h"

namespace engine {

using nlohmann::json;

std::optional<BuildList> BuildList::Read(const ContentRoot& root, std::string_view path,
                                         ContentErrors& errors) {
    std::string error, text;
    auto file = root.Resolve(path, error);
    if (file && !ContentRoot::ReadText(*file, text, error)) file.reset();
    if (!file) {
        errors.push_back(std::string(path) + ": " + error);
        return std::nullopt;
    }
    return Parse(root, root.NameOf(*file), text, errors);
}

std::optional<BuildList> BuildList::Parse(const ContentRoot& root, std::string_view name,
                                          std::string_view text, ContentErrors& errors) {
    // The caller's list may hold errors from other files already; comparing with this count at the
    // end judges this document alone.
    std::size_t before = errors.size();
    std::string error;
    const auto parsed = JsonText::Parse(std::string(name), text, error);
    if (!parsed) {
        errors.push_back(error);
        return std::nullopt;
    }
    const json& document = parsed->Root();
    auto fail = [&](const json& at, const std::string& where, const std::string& what) {
        errors.push_back(parsed->Fault(at, where + ": " + what));
    };
    if (!document.is_object()) {
        errors.push_back(parsed->Fault(document, "a build list is {\"numbered\": [...], \"named\": [...]}"));
        return std::nullopt;
    }
    BuildList list;
    // Kept until the entries are read, because the name can be checked only against the full list.
    const json* first = nullptr;
    for (const auto& [key, value] : document.items()) {
        if (key == "first") {
            if (value.is_string())
                first = &value;
            else
                fail(value, key, "expected the name of a scene");
        } else if (key != "numbered" && key != "named") {
            errors.push_back(parsed->KeyFault(value, key + ": unknown key"));
        }
    }
    // This fixed order, not the order in the document, puts numbered scenes at the front of
    // entries_, which At relies on.
    for (const char* group : {"numbered", "named"}) {
        auto entries = document.find(group);
        if (entries == document.end()) continue;
        if (!entries->is_array()) {
            fail(*entries, group, "expected a list of {\"name\": NAME, \"file\": FILE}");
            continue;
        }
        // Comparing through a string_view compares the text; two plain char pointers would compare
        // addresses.
        bool numbered = group == std::string_view("numbered");
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const json& entry = (*entries)[i];
            std::string where = std::string(group) + "[" + std::to_string(i) + "]";
            auto entryName = entry.is_object() ? entry.find("name") : entry.end();
            auto entryFile = entry.is_object() ? entry.find("file") : entry.end();
            // The size check refuses extra keys: with exactly two members and both names found,
            // nothing else can be there.
            if (!entry.is_object() || entry.size() != 2 || entryName == entry.end() ||
                entryFile == entry.end() || !entryName->is_string() || !entryFile->is_string() ||
                entryName->get_ref<const std::string&>().empty()) {
                fail(entry, where, "expected {\"name\": NAME, \"file\": FILE}");
                continue;
            }
            // The index is the position in entries_: the third numbered scene gets 2, a named one
            // -1. A skipped entry would shift those after it, but its error already rules the list
            // out.
            BuildEntry built{entryName->get<std::string>(), entryFile->get<std::string>(),
                             numbered ? static_cast<int>(list.entries_.size()) : -1};
            if (!root.Resolve(built.file, error))
                fail(*entryFile, where, "file \"" + built.file + "\": " + error);
            // Looked up before the entry is added, or it would find itself. As both groups share
            // entries_, a name may not occur in both either.
            if (list.Find(built.name))
                fail(*entryName, where, "the name \"" + built.name + "\" is used twice");
            list.entries_.push_back(std::move(built));
            if (numbered) ++list.numbered_;
        }
    }
    if (list.numbered_ == 0) {
        auto numbered = document.find("numbered");
        // A missing "numbered" has no place of its own in the text, so the fault then points at
        // the whole document.
        fail(numbered == document.end() ? document : *numbered, "numbered",
             "the main scene (index 0) is missing");
    }
    if (first) {
        const BuildEntry* opening = list.Find(first->get_ref<const std::string&>());
        // Stored as an index, since a pointer into entries_ is good only until the vector
        // reallocates: the third entry gives 2.
        if (opening)
            list.first_ = static_cast<std::size_t>(opening - list.entries_.data());
        else
            fail(*first, "first", "no scene \"" + first->get<std::string>() + "\" in the list");
    }
    if (errors.size() != before) return std::nullopt;
    return list;
}

// Null when no name matches exactly. The pointer leads into entries_ and must not outlive the
// list.
const BuildEntry* BuildList::Find(std::string_view name) const {
    auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const BuildEntry& e) { return e.name == name; });
    return found == entries_.end() ? nullptr : &*found;
}

// Named scenes cannot be reached by number: with two numbered and three named scenes, At(1) gives
// the second, while At(2) and At(-1) give null.
const BuildEntry* BuildList::At(int buildIndex) const {
    return buildIndex >= 0 && buildIndex < numbered_ ? &entries_[static_cast<std::size_t>(buildIndex)]
                                                     : nullptr;
}

} // namespace engine
