#pragma once
// A hint marker: flat and invisible until its hint is shown, then it grows to its full width once
// and stays. Its children stand up from the flat marker by their own scale.
#include <string_view>

#include "engine/core/SceneObject.h"

namespace game {

class HintMarker : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "HintMarker";
    static constexpr float kFullWidth = 2.0f;
    static constexpr float kThickness = 0.05f;

    float speed = 5.0f;   // width per second while growing
    float width = 0.0f;   // the current width
    bool growing = false; // set by the hint that shows this marker
    bool grown = false;

    static void Describe(engine::TypeBuilder<HintMarker>& type) { type.Field("speed", &HintMarker::speed); }

    void Reveal() { growing = true; }

protected:
    void OnCreate() override;
    void OnStep() override;
};

} // namespace game
