#pragma once
// A material: named colour and float properties and the main texture with its offset. Renderers
// share one material until game code asks for their own instance, which is then a copy.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Name.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& GetName() const { return name_; }

    void SetColor(std::string_view property, glm::vec4 value);
    glm::vec4 GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;

    const std::string& Texture() const { return texture_; }
    void SetTexture(std::string texture) {
        texture_ = std::move(texture);
        Changed();
    }
    glm::vec2 TextureOffset() const { return textureOffset_; }
    void SetTextureOffset(glm::vec2 offset) { textureOffset_ = offset; }

    // Moves on at every change of a colour, float or texture (not of the offset, which flows every
    // frame), never the same for two different contents in a run: what is drawn from a material is
    // worked out again only when its stamp has moved. A copy keeps the stamp of what it copies.
    std::uint64_t Stamp() const { return stamp_; }

private:
    void Changed() { stamp_ = ++lastStamp_; }

    static inline std::uint64_t lastStamp_ = 0;
    std::uint64_t stamp_ = ++lastStamp_;
    std::string name_;
    std::vector<std::pair<Name, glm::vec4>> colors_;
    std::vector<std::pair<Name, float>> floats_;
    std::string texture_;
    glm::vec2 textureOffset_{0.0f};
};

using MaterialRef = std::shared_ptr<Material>;

} // namespace engine

#include "engine/core/TypeInfo.h"

namespace engine {
template <> struct FieldTraits<MaterialRef> {
    static constexpr FieldKind kind = FieldKind::Asset;
    static constexpr std::string_view assetKind = "material";
};
} // namespace engine
