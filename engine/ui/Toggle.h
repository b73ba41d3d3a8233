#pragma once
// An on/off switch. Each change calls the bound operation with the switch's own object, so the
// handler can read the new state.
#include <string_view>

#include "engine/core/SceneObject.h"

namespace engine {

class Toggle : public Component {
public:
    static constexpr std::string_view kTypeName = "Toggle";
    bool interactable = true;
    bool isOn = true;
    OperationBinding onValueChanged;

    static void Describe(TypeBuilder<Toggle>& type) {
        type.Field("interactable", &Toggle::interactable)
            .Field("isOn", &Toggle::isOn)
            .Field("onValueChanged", &Toggle::onValueChanged);
    }

    // Sets the state; a change raises the event.
    void SetIsOn(bool on);
    // Sets the state without raising the event (for restoring saved options).
    void SetIsOnWithoutNotify(bool on) { isOn = on; }
    void Click() {
        if (interactable && ActiveAndEnabled()) SetIsOn(!isOn);
    }

    bool hovered = false;
    bool pressed = false;
    bool focused = false; // the keyboard's focus: drawn with a ring
};

} // namespace engine
