#pragma once
// Scene loaders by file extension, so that the scene library stays generic: ".json" scenes are
// the engine's own; a game adds its own formats (a level file, say) at start-up.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/ContentLoader.h"

namespace engine {

// Reads and checks the scene file `path` (relative to the content folder); the build it returns
// makes the scene's objects.
using SceneLoader = std::function<PreparedContent(ContentLoader&, std::string_view path)>;

class SceneLoaders {
public:
    // `extension` with its dot: ".level".
    static void Register(std::string extension, SceneLoader loader);
    static const SceneLoader* Find(std::string_view extension);
    // The loader for this file's extension, or null.
    static const SceneLoader* ForFile(std::string_view path);
};

} // namespace engine
