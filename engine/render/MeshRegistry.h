#pragma once
// The meshes that content names, by name: the engine's generic shapes ("box", "tile", "cylinder",
// "torus", "cone", "pyramid", "quad") and whatever a game registers for its own pieces. The run's
// context holds one; the renderer's mesh library builds each name from it on first use.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Meshes.h"

namespace engine {

class MeshRegistry {
public:
    using Builder = std::function<MeshData()>;

    MeshRegistry();

    // A later registration of a name replaces the earlier one.
    void Register(std::string name, Builder build);
    // The geometry a name stands for; an unknown name gives a box, so a typo shows as a plain cube.
    MeshData Build(std::string_view name, bool* known = nullptr) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, Builder, Hash, std::equal_to<>> builders_;
};

} // namespace engine
