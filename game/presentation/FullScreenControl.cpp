/*
 * Both methods ask the world for the full-screen service afresh, so Toggle does nothing where
 * there is none.
 */
#include "game/presentation/FullScreenControl.h"

#include "engine/core/World.h"
#include "engine/services/FullScreen.h"

namespace game {

void FullScreenControl::OnCreate() {
    if (!GetWorld().GetService<engine::FullScreen>()) Owner().SetActive(false);
}

void FullScreenControl::Toggle() {
    if (auto* screen = GetWorld().GetService<engine::FullScreen>()) screen->Toggle();
}

} // namespace game
