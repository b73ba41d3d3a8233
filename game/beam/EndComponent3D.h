#pragma once
// A target: a beam of its colour lights it. While the beam keeps coming its indicator shows
// white and spins, the end sound plays once, and each lighting asks the level controller whether
// the board is solved. Once the beam stops it turns grey and is armed for the next lighting.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class UIScript;

class EndComponent3D : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "EndComponent3D";

    std::string hole_color;
    bool isWork = false; // from a lighting until one frame later
    std::vector<engine::Handle<engine::SpriteRenderer>> spin_color; // the indicator on the first child
    engine::Handle<UIScript> endLevel;
    bool isSound = true; // the next lighting plays the end sound and starts a fresh spin

    static void Describe(engine::TypeBuilder<EndComponent3D>& type) {
        type.Field("hole_color", &EndComponent3D::hole_color);
    }

    void SetLaserMethod(std::string_view input_color);

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    engine::Routine SetYes();
    engine::Routine PlaySound();
};

} // namespace game
