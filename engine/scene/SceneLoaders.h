#pragma once
// Scene loaders by file extension, so that the scene library stays generic: ".json" scenes are
// the engine's own; a game adds its own formats to its run.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/ContentLoader.h"

namespace engine {

// Reads and checks the scene file `path` (relative to the content folder); the build it returns
// makes the scene's objects.
using SceneLoader = std::function<PreparedContent(ContentLoader&, std::string_view path)>;

class SceneLoaders {
public:
    // Knows ".json" scenes from the start.
    SceneLoaders();

    // `extension` with its dot: ".scn".
    void Register(std::string extension, SceneLoader loader);
    const SceneLoader* Find(std::string_view extension) const;
    // The loader for this file's extension, or null.
    const SceneLoader* ForFile(std::string_view path) const;

private:
    std::map<std::string, SceneLoader, std::less<>> loaders_;
};

} // namespace engine
