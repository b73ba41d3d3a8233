#pragma once
// A control that calls its bound operation when the player presses and releases on it.
#include <string_view>

#include "engine/core/SceneObject.h"

namespace engine {

class Button : public Component {
public:
    static constexpr std::string_view kTypeName = "Button";
    bool interactable = true;
    OperationBinding onClick;

    static void Describe(TypeBuilder<Button>& type) {
        type.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
    }

    // What a finished press does; also what the autoplay uses to press it.
    void Click() {
        if (interactable && ActiveAndEnabled()) onClick.Invoke();
    }

    bool hovered = false;
    bool pressed = false;
    bool focused = false; // the keyboard's focus: drawn with a ring
};

} // namespace engine
