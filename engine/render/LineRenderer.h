#pragma once
// A two-point line in world coordinates, drawn as a glowing band; the material's texture offset
// makes its texture flow along it.
#include <array>
#include <string_view>

#include "engine/render/MeshRenderer.h"

namespace engine {

class LineRenderer final : public Component {
public:
    static constexpr std::string_view kTypeName = "LineRenderer";
    float width = 0.08f;
    glm::vec4 color{1.0f};
    MaterialRef sharedMaterial;

    static void Describe(TypeBuilder<LineRenderer>& type) {
        type.Field("width", &LineRenderer::width)
            .Field("color", &LineRenderer::color)
            .Field("sharedMaterial", &LineRenderer::sharedMaterial);
    }

    LineRenderer() = default;
    // Leaves instance_ empty, so a copy starts from the shared material again. A new field must be
    // added to this list by hand or copies lose it.
    LineRenderer(const LineRenderer& other)
        : Component(other), width(other.width), color(other.color), sharedMaterial(other.sharedMaterial),
          points_(other.points_) {}

    void SetPosition(int index, glm::vec3 world) { points_[static_cast<std::size_t>(index)] = world; }
    glm::vec3 GetPosition(int index) const { return points_[static_cast<std::size_t>(index)]; }
    Material& GetMaterial();
    const Material* DrawnMaterial() const { return instance_ ? instance_.get() : sharedMaterial.get(); }
    mutable DrawIdCache drawnTexture; // the draw-list collection's, for the texture's name

private:
    std::array<glm::vec3, 2> points_{};
    MaterialRef instance_;
};

} // namespace engine
