#pragma once
// What one run knows by name: the component types that content files may name, the kinds of
// assets they may name with the libraries those come from, and the scene loaders by file
// extension. The application owns it for the whole run and hands it to whatever reads content;
// each run (a test, a tool, a benchmark) has its own, so nothing of one run outlives it.
//
// It starts out with the engine's own component types, ".json" scenes, the "clip" and
// "material" assets of its sound and material libraries, and the engine's generic meshes; a game
// adds its own (game::Install).
#include "engine/audio/SoundLibrary.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRegistry.h"
#include "engine/scene/AssetKinds.h"
#include "engine/scene/MadeContent.h"
#include "engine/scene/SceneLoaders.h"

namespace engine {

class RunContext {
public:
    RunContext();
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    TypeRegistry& Types() { return types_; }
    const TypeRegistry& Types() const { return types_; }
    AssetKinds& Assets() { return assets_; }
    const AssetKinds& Assets() const { return assets_; }
    SceneLoaders& Loaders() { return loaders_; }
    const SceneLoaders& Loaders() const { return loaders_; }

    // Empty until the run loads them in the format of its audio device ("sounds/NAME" clips).
    SoundLibrary& Sounds() { return sounds_; }
    // The meshes that content names; a renderer reads them, so the context outlives it.
    MeshRegistry& Meshes() { return meshes_; }
    const MeshRegistry& Meshes() const { return meshes_; }
    // Content files made from code, found before the content folder's (templates, materials).
    MadeContent& Made() { return made_; }
    const MadeContent& Made() const { return made_; }

private:
    // Declared before the kinds whose resolvers point at them, so that they go after those.
    SoundLibrary sounds_;
    MadeContent made_;
    MaterialLibrary materials_;
    MeshRegistry meshes_;
    TypeRegistry types_;
    AssetKinds assets_;
    SceneLoaders loaders_;
};

} // namespace engine
