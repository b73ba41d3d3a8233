#pragma once
// Turns mesh and texture names used by content into the renderer's meshes and textures, made once
// on first use. Mesh names: "box", "tile", "cylinder", "torus", "cone", "pyramid", "quad",
// "mark:circle|triangle|square|diamond", and "holedBox:" followed by the faces that carry a hole,
// any of "+x", "-x", "+y", "-y", "+z", "-z" (for example "holedBox:-x+z"). Texture names: "" (plain),
// "dot", "flow", "ring".
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/gl/GlRenderer.h"

namespace engine {

class MeshLibrary {
public:
    explicit MeshLibrary(GlRenderer& renderer) : renderer_(renderer) {}

    MeshId Mesh(std::string_view name);
    TextureId Texture(std::string_view name);

    // The geometry a name stands for; an unknown name gives a box, so a typo shows as a plain cube.
    static MeshData Build(std::string_view name, bool* known = nullptr);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    GlRenderer& renderer_;
    std::unordered_map<std::string, MeshId, Hash, std::equal_to<>> meshes_;
    std::unordered_map<std::string, TextureId, Hash, std::equal_to<>> textures_;
};

} // namespace engine
