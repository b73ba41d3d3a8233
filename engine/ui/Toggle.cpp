/*
 * Changes a switch's state before raising its event, so a handler reads the new value.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (isOn == on) return;
    isOn = on;
    // The argument is set on a copy, which leaves the stored binding as it was.
    OperationBinding event = onValueChanged;
    event.argument = Handle<SceneObject>(Owner());
    event.Invoke();
}

} // namespace engine
