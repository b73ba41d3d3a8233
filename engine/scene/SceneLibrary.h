#pragma once
// The scenes of the build list, loaded through the world's scene replacement: by name at the end
// of this frame, by build index deferred (the current scene runs at least one more frame). Each
// file goes to the scene loader of its extension. A file is read and checked when the load is
// asked for, so that a refused scene leaves the current one running. The library must outlive the
// scene requests it makes (the game keeps it as long as the world).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/BuildList.h"
#include "engine/scene/ContentLoader.h"

namespace engine {

class RunContext;
class World;

class SceneLibrary {
public:
    // Files go to the scene loaders of `context`, which must outlive the library.
    SceneLibrary(World& world, const RunContext& context, const std::filesystem::path& contentRoot);

    ContentErrors LoadBuildList(std::string_view path = "build.json");

    int NumberedSceneCount() const { return list_ ? list_->NumberedCount() : 0; }
    // -1 while a scene reached by name only runs.
    int CurrentBuildIndex() const;
    const std::string& CurrentSceneName() const;

    ContentErrors LoadByName(std::string_view name);
    ContentErrors LoadByIndex(int buildIndex);
    // The scene the build list opens with, by name.
    ContentErrors LoadFirst();

    const BuildList* List() const { return list_ ? &*list_ : nullptr; }
    ContentLoader& Loader() { return loader_; }

private:
    ContentErrors Request(const BuildEntry& entry, bool deferred);

    World& world_;
    ContentLoader loader_;
    std::optional<BuildList> list_;
};

} // namespace engine
