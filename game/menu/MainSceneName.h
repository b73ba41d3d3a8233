#pragma once
// The main scene's name, the one setting the build list and the scenes that lead to the main
// menu by name share: the build settings' when the run has them, else the build list's index 0.
#include <string>

namespace engine {
class World;
}

namespace game {

std::string MainSceneName(const engine::World& world);
// Loads the main scene by name at the end of this frame; false when there is no scene library.
bool LoadMainScene(engine::World& world);

} // namespace game
