#include "engine/scene/SceneLoaders.h"

#include <filesystem>
#include <map>

namespace engine {

namespace {
std::map<std::string, SceneLoader, std::less<>>& Loaders() {
    static std::map<std::string, SceneLoader, std::less<>> loaders{
        {".json", [](ContentLoader& loader, std::string_view path) { return loader.PrepareScene(path); }}};
    return loaders;
}
} // namespace

void SceneLoaders::Register(std::string extension, SceneLoader loader) {
    Loaders()[std::move(extension)] = std::move(loader);
}

const SceneLoader* SceneLoaders::Find(std::string_view extension) {
    auto found = Loaders().find(extension);
    return found == Loaders().end() ? nullptr : &found->second;
}

const SceneLoader* SceneLoaders::ForFile(std::string_view path) {
    return Find(std::filesystem::path(std::string(path)).extension().string());
}

} // namespace engine
