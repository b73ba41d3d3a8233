/*
 * Finds a scene in the build list and turns it into a scene request to the world. The load methods
 * differ in how they pick the entry and in whether the change is deferred; Request does the rest
 * for all of them. LoadBuildList has to succeed first, since without a list each load answers with
 * an error. An empty result means that the request was made, not that the new scene is already
 * running.
 */
#include "engine/scene/SceneLibrary.h"

#include "engine/core/World.h"
#include "engine/scene/RunContext.h"

namespace engine {

SceneLibrary::SceneLibrary(World& world, const RunContext& context, const std::filesystem::path& contentRoot)
    : world_(world), loader_(world, context, contentRoot) {}

ContentErrors SceneLibrary::LoadBuildList(std::string_view path) {
    ContentErrors errors;
    // Whatever Read returns replaces the list held before, so entries obtained from the old list
    // must not be used afterwards.
    list_ = BuildList::Read(loader_.Root(), path, errors);
    return errors;
}

int SceneLibrary::CurrentBuildIndex() const {
    return world_.SceneBuildIndex();
}

const std::string& SceneLibrary::CurrentSceneName() const {
    return world_.SceneName();
}

ContentErrors SceneLibrary::LoadByName(std::string_view name) {
    const BuildEntry* entry = list_ ? list_->Find(name) : nullptr;
    if (!entry) return {"no scene \"" + std::string(name) + "\" in the build list"};
    return Request(*entry, false);
}

ContentErrors SceneLibrary::LoadByIndex(int buildIndex) {
    const BuildEntry* entry = list_ ? list_->At(buildIndex) : nullptr;
    if (!entry) return {"no scene with build index " + std::to_string(buildIndex) + " in the build list"};
    return Request(*entry, true);
}

ContentErrors SceneLibrary::LoadFirst() {
    if (!list_) return {"no build list"};
    return Request(list_->First(), false);
}

ContentErrors SceneLibrary::Request(const BuildEntry& entry, bool deferred) {
    const SceneLoader* loader = loader_.Context().Loaders().ForFile(entry.file);
    if (!loader) return {entry.file + ": no scene loader for this kind of file"};
    PreparedContent prepared = (*loader)(loader_, entry.file);
    if (!prepared.Ok()) return std::move(prepared.errors);
    world_.RequestScene(SceneRequest{entry.name, entry.buildIndex, std::move(prepared.build)}, deferred);
    return {};
}

} // namespace engine
