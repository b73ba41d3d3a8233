#pragma once
// Lets content files name the sound clips ("sounds/end_sound") and material files
// ("materials/block") as assets.
namespace engine {

class SoundLibrary;
class MaterialLibrary;

// The libraries must outlive every load that names their assets.
void RegisterContentAssets(SoundLibrary& sounds, MaterialLibrary& materials);

} // namespace engine
