#pragma once
// Draws its object's mesh with a material. Until game code asks for Material(), the renderer
// uses the shared material; from then on it has its own copy, which only it uses.
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawIdCache.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class MeshRenderer final : public Component {
public:
    static constexpr std::string_view kTypeName = "MeshRenderer";
    MaterialRef sharedMaterial;

    static void Describe(TypeBuilder<MeshRenderer>& type) {
        type.Field("sharedMaterial", &MeshRenderer::sharedMaterial);
    }

    MeshRenderer() = default;
    // A copy shares the template's material, not its instance.
    MeshRenderer(const MeshRenderer& other) : Component(other), sharedMaterial(other.sharedMaterial) {}

    // This renderer's own material, made from the shared one at the first call.
    Material& GetMaterial();
    // What it draws with: its own material if it has one, else the shared one (may be null).
    const Material* DrawnMaterial() const { return instance_ ? instance_.get() : sharedMaterial.get(); }

    // What the draw-list collection last worked out from the material (at its stamp) and from the
    // mesh's name, so that a frame that changes neither reads no property by name.
    struct Drawn {
        std::uint64_t stamp = 0;
        SurfaceLook look;
        DrawIdCache texture, mesh;
    };
    mutable Drawn drawn;

private:
    MaterialRef instance_;
};

} // namespace engine
