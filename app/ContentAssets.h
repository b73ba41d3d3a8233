#pragma once
// Lets content files name the game's sound clips ("sounds/end_sound") and material files
// ("materials/block") as assets.
namespace engine {
class SoundLibrary;
class MaterialLibrary;
} // namespace engine

namespace app {

void RegisterContentAssets(engine::SoundLibrary& sounds, engine::MaterialLibrary& materials);

} // namespace app
