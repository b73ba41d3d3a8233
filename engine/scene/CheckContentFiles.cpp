/*
 * Checks content files by loading each into a throwaway world and collecting the faults as text.
 * The public overloads all go through Check, and differ only in whether a content folder is fixed
 * for every path, sought from each path, or backed by a fallback folder. Check settles the folder
 * and hands over a name relative to it; CheckFile then picks the treatment by extension and
 * top-level keys, and CheckBuilt does the actual prepare and build. An empty error list is the
 * sole sign of success along this path, so each failure has to add at least one message.
 */
#include "engine/scene/CheckContentFiles.h"

#include <optional>
#include <ostream>
#include <set>

#include "engine/content/JsonText.h"
#include "engine/core/World.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/ContentLoader.h"
#include "engine/scene/RunContext.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> FindContentRoot(const fs::path& file) {
    std::error_code ec;
    for (fs::path dir = file.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (dir.filename() == "content" || fs::exists(dir / "build.json", ec)) return dir;
        // The parent of a filesystem root is that root itself, so without this stop the walk would
        // never end for a file outside every content folder.
        if (dir == dir.parent_path()) break;
    }
    return std::nullopt;
}

enum class FileKind { Scene, Template, BuildList, Unknown };

// The order decides for mixed files: one holding both "objects" and "object" counts as a scene,
// and the scene reader then reports "object" as an unknown key.
FileKind KindOf(const nlohmann::json& document) {
    if (!document.is_object()) return FileKind::Unknown;
    if (document.contains("objects")) return FileKind::Scene;
    if (document.contains("object")) return FileKind::Template;
    if (document.contains("numbered") || document.contains("named")) return FileKind::BuildList;
    return FileKind::Unknown;
}

// Prepares and builds one file in a world of its own.
ContentErrors CheckBuilt(const RunContext& context, const fs::path& root, const std::string& name,
                         bool isTemplate, const SceneLoader* loader) {
    // Declared in order of dependence: the prepared build refers back to the loader and the loader
    // to the world, so they must be destroyed in the reverse order.
    World world;
    ContentLoader content(world, context, root);
    // `loader` is dereferenced only for a scene, which is why the template case may pass null.
    PreparedContent prepared = isTemplate ? content.PrepareTemplate(name) : (*loader)(content, name);
    if (!prepared.Ok()) return std::move(prepared.errors);
    // Inside a load that never ends: the objects are made, but no component wakes up.
    world.BeginLoad();
    prepared.build(world);
    return {};
}

ContentErrors CheckFile(const RunContext& context, const fs::path& root, const std::string& name) {
    const SceneLoaders& loaders = context.Loaders();
    ContentRoot content(root);
    std::string error, text;
    auto file = content.Resolve(name, error);
    if (!file) return {name + ": " + error};
    // Other kinds go to their scene loader by name without being read here, since only JSON can be
    // sorted by its keys.
    if (file->extension() != ".json") {
        const SceneLoader* loader = loaders.ForFile(name);
        if (!loader) return {name + ": no scene loader for this kind of file"};
        return CheckBuilt(context, root, name, false, loader);
    }
    if (!ContentRoot::ReadText(*file, text, error)) return {name + ": " + error};
    const auto document = JsonText::Parse(name, text, error);
    if (!document) return {error};
    switch (KindOf(document->Root())) {
    case FileKind::Scene:
        return CheckBuilt(context, root, name, false, loaders.Find(".json"));
    case FileKind::Template:
        return CheckBuilt(context, root, name, true, nullptr);
    case FileKind::BuildList: {
        ContentErrors errors;
        auto list = BuildList::Parse(content, name, text, errors);
        if (!list) return errors;
        std::set<std::string> seen;
        for (const BuildEntry& entry : list->Entries()) {
            // Entries may share a file under different names; it is built once, so its faults are
            // not listed twice.
            if (!seen.insert(entry.file).second) continue;
            const SceneLoader* loader = loaders.ForFile(entry.file);
            if (!loader) {
                errors.push_back(name + ": " + entry.name + ": " + entry.file +
                                 ": no scene loader for this kind of file");
                continue;
            }
            // Listed files are taken as scenes whatever their keys say, and checking goes on past
            // a bad one so that a single run shows the faults of them all.
            ContentErrors found = CheckBuilt(context, root, entry.file, false, loader);
            errors.insert(errors.end(), found.begin(), found.end());
        }
        return errors;
    }
    case FileKind::Unknown:
        break;
    }
    return {document->Fault(document->Root(), "neither a scene ({\"objects\": [...]}), a template "
                                              "({\"object\": {...}}) nor a build list")};
}

// A given root overrides the search, and `outsideRoot` matters only when the search finds nothing.
// One bad path sets the status to 1 but does not stop the paths after it.
int Check(const RunContext& context, const std::vector<std::string>& paths,
          const std::optional<fs::path>& givenRoot, const std::optional<fs::path>& outsideRoot,
          std::ostream& out, std::ostream& err) {
    int status = 0;
    for (const std::string& path : paths) {
        // Not canonical yet: a link inside the folder that leads out of it is the check's to find.
        std::error_code ec;
        fs::path file = fs::absolute(path, ec).lexically_normal();
        std::optional<fs::path> root = givenRoot ? *givenRoot : FindContentRoot(file);
        ContentErrors errors;
        if (!fs::exists(file, ec))
            errors.push_back(path + ": no such file");
        else if (!root && outsideRoot && file.extension() != ".json" && context.Loaders().ForFile(path))
            // A file of its own kind (a level author's, say) is read where it is, over the content
            // of `outsideRoot`, as a run given it on the command line would read it.
            errors = CheckBuilt(context, *outsideRoot, file.string(), false, context.Loaders().ForFile(path));
        else if (!root)
            errors.push_back(path + ": not inside a content folder");
        else
            errors = CheckFile(
                context, *root,
                file.lexically_relative(fs::absolute(*root, ec).lexically_normal()).generic_string());
        for (const std::string& error : errors)
            err << error << '\n';
        if (errors.empty())
            out << path << ": ok\n";
        else
            status = 1;
    }
    return status;
}

} // namespace

int CheckContentFiles(const RunContext& context, const std::vector<std::string>& paths, std::ostream& out,
                      std::ostream& err) {
    return Check(context, paths, std::nullopt, std::nullopt, out, err);
}

// The place of the path argument tells the overloads apart: after the streams it is the fallback
// folder, before them it is the root for every file.
int CheckContentFiles(const RunContext& context, const std::vector<std::string>& paths, std::ostream& out,
                      std::ostream& err, const fs::path& outsideRoot) {
    return Check(context, paths, std::nullopt, outsideRoot, out, err);
}

int CheckContentFiles(const RunContext& context, const std::vector<std::string>& paths,
                      const fs::path& contentRoot, std::ostream& out, std::ostream& err) {
    return Check(context, paths, contentRoot, std::nullopt, out, err);
}

} // namespace engine
