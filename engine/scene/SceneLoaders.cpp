/*
 * Maps a file extension to the function that prepares such a scene.
 */
#include "engine/scene/SceneLoaders.h"

#include <filesystem>

namespace engine {

SceneLoaders::SceneLoaders() {
    Register(".json", [](ContentLoader& loader, std::string_view path) { return loader.PrepareScene(path); });
}

void SceneLoaders::Register(std::string extension, SceneLoader loader) {
    // Registering an extension again replaces its loader, ".json" included.
    loaders_[std::move(extension)] = std::move(loader);
}

const SceneLoader* SceneLoaders::Find(std::string_view extension) const {
    auto found = loaders_.find(extension);
    return found == loaders_.end() ? nullptr : &found->second;
}

const SceneLoader* SceneLoaders::ForFile(std::string_view path) const {
    // The extension keeps its dot and its case: "levels/a.b.scn" looks up ".scn", while "a.JSON"
    // does not match ".json".
    return Find(std::filesystem::path(std::string(path)).extension().string());
}

} // namespace engine
