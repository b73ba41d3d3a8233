#include "game/presentation/HintMarker.h"

#include "engine/core/World.h"

namespace game {

void HintMarker::OnCreate() {
    Owner().SetLocalScale({0.0f, kThickness, 0.0f});
    width = 0.0f;
}

void HintMarker::OnStep() {
    if (growing) {
        if (width < kFullWidth) {
            // The last growing frame may pass the full width; the next one sets it exactly.
            width += GetWorld().DeltaTime() * speed;
        } else {
            width = kFullWidth;
            growing = false;
            grown = true;
        }
        Owner().SetLocalScale({width, kThickness, width});
    }
    if (grown) SetEnabled(false);
}

} // namespace game
