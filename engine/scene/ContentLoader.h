#pragma once
// Scene and template files (JSON, described in FORMAT.md) read into a world.
//
// A file is read, checked and resolved into a staging copy first, together with every template
// it names that the world does not hold yet. Only content without a single fault is built, so a
// refused file leaves nothing behind in the world. Every fault is reported as
// "FILE:LINE:COLUMN: OBJECT/PATH: Type.field: what is wrong", at the value at fault; nothing is
// thrown.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/core/Handle.h"

namespace engine {

class RunContext;
class SceneObject;
class World;

using ContentErrors = std::vector<std::string>;

// Checked content, ready to be built. `build` is set only when there are no errors, and cannot
// fail; a scene's build belongs between World::BeginLoad and EndLoad (a scene request runs it
// there).
struct PreparedContent {
    ContentErrors errors;
    std::function<void(World&)> build;

    bool Ok() const { return errors.empty(); }
};

class ContentLoader {
public:
    // Component types and asset kinds are those of `context`, which must outlive the loader.
    ContentLoader(World& world, const RunContext& context, const std::filesystem::path& contentRoot);
    ~ContentLoader();
    ContentLoader(const ContentLoader&) = delete;
    ContentLoader& operator=(const ContentLoader&) = delete;

    World& GetWorld() const { return world_; }
    const RunContext& Context() const { return context_; }
    const ContentRoot& Root() const { return root_; }

    // A scene file, named relative to the content folder; its build adds the scene's objects.
    PreparedContent PrepareScene(std::string_view path);
    // The same for text that is not read from disk; `path` names it in messages, and templates
    // it names are read from the content folder.
    PreparedContent PrepareSceneText(std::string_view path, std::string_view text);
    // A template file (or text); its build makes the template, shared by every later reference.
    PreparedContent PrepareTemplate(std::string_view path);
    PreparedContent PrepareTemplateText(std::string_view path, std::string_view text);

    // Prepares and builds a scene file at once, with the two-phase creation of a scene load.
    ContentErrors LoadScene(std::string_view path);
    // The template of this file: read once per file and world, then the same template each time.
    SceneObject* LoadTemplate(std::string_view path, ContentErrors& errors);

private:
    struct Staging;
    // Where the content a name names comes from: a file the run made, or one in the folder.
    struct Source {
        std::string key;  // what caches know it by: the canonical file, or "made:" and the name
        std::string name; // as messages show it
        const std::string* made = nullptr;
        std::filesystem::path file;

        bool Read(std::string& text, std::string& error) const;
    };

    std::optional<Source> Locate(std::string_view name, std::string& error) const;

    PreparedContent Prepare(std::string_view path, const std::string* text, bool isTemplate);

    World& world_;
    const RunContext& context_;
    ContentRoot root_;
    // Templates already built, by canonical file.
    std::map<std::string, Handle<SceneObject>, std::less<>> templates_;
};

} // namespace engine
