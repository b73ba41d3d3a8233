/*
 * Searches from the last added panel down, skipping dead handles and hidden panels.
 */
#include "game/control/PanelStack.h"

namespace game {

const PanelStack::Layer* PanelStack::Top() const {
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer)
        if (layer->panel && layer->panel->ActiveSelf()) return &*layer;
    return nullptr;
}

} // namespace game
