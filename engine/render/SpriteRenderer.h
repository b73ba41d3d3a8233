#pragma once
// A flat picture in the world (a unit quad in its object's x-y plane), tinted by its colour and
// optionally mirrored left to right.
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawIdCache.h"

namespace engine {

class SpriteRenderer final : public Component {
public:
    static constexpr std::string_view kTypeName = "SpriteRenderer";
    std::string sprite;
    glm::vec4 color{1.0f};
    bool flipX = false;
    bool additive = false;
    mutable DrawIdCache drawnTexture; // the draw-list collection's, for the sprite's name

    static void Describe(TypeBuilder<SpriteRenderer>& type) {
        type.Field("sprite", &SpriteRenderer::sprite)
            .Field("color", &SpriteRenderer::color)
            .Field("flipX", &SpriteRenderer::flipX)
            .Field("additive", &SpriteRenderer::additive);
    }
};

} // namespace engine
