/*
 * Looks up a button by its bound operation with a walk over the world's objects.
 */
#include "engine/ui/ShownButton.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace engine {

Button* ShownButton(World& world, std::string_view operation) {
    Button* found = nullptr;
    world.ForEachObject([&](SceneObject& object) {
        auto* button = object.GetComponent<Button>();
        // The walk carries on after a match, so `!found` keeps the first button.
        if (!found && button && object.ActiveInHierarchy() && button->interactable &&
            button->onClick.operation == operation)
            found = button;
    });
    return found;
}

} // namespace engine
