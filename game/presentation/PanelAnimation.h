#pragma once
// The pop-in and pop-out of dialog panels, shared by every component that owns panels. A panel's
// second child is its body: only the body is scaled, the panel itself is shown and hidden.
#include <string_view>

#include "engine/core/SceneObject.h"

namespace game {

class PanelAnimation {
public:
    static constexpr float kGrowTime = 0.1f;
    static constexpr float kShrinkTime = 0.1f;
    // The panel stays active a little past the end of its shrink.
    static constexpr float kDeactivateDelay = 0.15f;
    static constexpr std::string_view kDisableRoutine = "LeanDisableCor";

    // Shows the panel with its body grown from zero to full size.
    static void PopIn(engine::SceneObject& panel);
    // Shrinks the body to zero, then hides the panel by a routine started on `owner`. The hiding
    // is never called off: a pop-in during the shrink is hidden all the same.
    static void PopOut(engine::Component& owner, engine::SceneObject& panel);
    static engine::Routine PopOutRoutine(engine::Handle<engine::SceneObject> panel);
};

} // namespace game
