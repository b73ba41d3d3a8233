#pragma once
// Makes beams flow: scrolls the texture of the beam lines' shared material with game time while
// effects are on. Every line sharing the material scrolls with it.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

class BeamFlow : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "BeamFlow";

    engine::MaterialRef material; // the line's shared material
    float speedX = 1.0f;          // texture widths per second
    float speedY = 1.0f;          // texture heights per second

    static void Describe(engine::TypeBuilder<BeamFlow>& type) {
        type.Field("speedX", &BeamFlow::speedX).Field("speedY", &BeamFlow::speedY);
    }

protected:
    void OnCreate() override;
    void OnStep() override;
};

} // namespace game
