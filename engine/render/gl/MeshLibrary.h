#pragma once
// Turns mesh and texture names used by content into the renderer's meshes and textures, made once
// on first use. Meshes come from the run's mesh registry. Texture names: "" (plain), "dot",
// "flow", "flowLongDashes", "flowDashes", "flowDots", "turnArrow", "dashedSquare", "ring".
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/DrawIds.h"
#include "engine/render/MeshRegistry.h"
#include "engine/render/gl/GlRenderer.h"

namespace engine {

class MeshLibrary : public DrawIds {
public:
    // The registry must outlive the library.
    MeshLibrary(GlRenderer& renderer, const MeshRegistry& registry)
        : renderer_(renderer), registry_(registry) {}

    MeshId Mesh(std::string_view name) override;
    TextureId Texture(std::string_view name) override;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    GlRenderer& renderer_;
    const MeshRegistry& registry_;
    std::unordered_map<std::string, MeshId, Hash, std::equal_to<>> meshes_;
    std::unordered_map<std::string, TextureId, Hash, std::equal_to<>> textures_;
};

} // namespace engine
