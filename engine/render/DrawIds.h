#pragma once
// The ids a draw list holds for the mesh and texture names content uses: the backend that draws
// the list hands them out, making each mesh or texture on first use.
#include <string_view>

#include "engine/render/RenderFrame.h"

namespace engine {

class DrawIds {
public:
    virtual ~DrawIds() = default;
    virtual MeshId Mesh(std::string_view name) = 0;
    virtual TextureId Texture(std::string_view name) = 0;
};

} // namespace engine
