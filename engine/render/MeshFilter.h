#pragma once
// Which mesh an object shows: the name of one of the engine's procedural meshes (for example
// "box", "tile", or "holedBox" with a face list).
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"

namespace engine {

class MeshFilter : public Component {
public:
    static constexpr std::string_view kTypeName = "MeshFilter";
    std::string mesh = "box";

    static void Describe(TypeBuilder<MeshFilter>& type) { type.Field("mesh", &MeshFilter::mesh); }
};

} // namespace engine
