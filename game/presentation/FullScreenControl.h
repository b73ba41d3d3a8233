#pragma once
// A control that asks for full screen, or back (its button calls "Toggle"): the desktop window's
// or the browser page's. Where the run has no full screen to ask for, it hides at creation.
#include <string_view>

#include "engine/core/SceneObject.h"

namespace game {

class FullScreenControl : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "FullScreenControl";

    static void Describe(engine::TypeBuilder<FullScreenControl>& type) {
        type.Operation("Toggle", &FullScreenControl::Toggle);
    }

    void Toggle();

protected:
    void OnCreate() override;
};

} // namespace game
