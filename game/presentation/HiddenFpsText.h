#pragma once
// Hides the frame-rate text, the first child of the "Canvas" object, by making it fully
// transparent; nothing is measured.
#include <string_view>

#include "engine/core/SceneObject.h"

namespace game {

class HiddenFpsText : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "HiddenFpsText";
    static constexpr std::string_view kCanvas = "Canvas";

    static void Describe(engine::TypeBuilder<HiddenFpsText>&) {}

protected:
    void OnCreate() override;
};

} // namespace game
