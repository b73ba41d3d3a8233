#pragma once
// Which mesh an object shows: a name in the run's mesh registry ("box", "tile", or one the game
// registered).
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"

namespace engine {

class MeshFilter final : public Component {
public:
    static constexpr std::string_view kTypeName = "MeshFilter";
    std::string mesh = "box";

    static void Describe(TypeBuilder<MeshFilter>& type) { type.Field("mesh", &MeshFilter::mesh); }
};

} // namespace engine
