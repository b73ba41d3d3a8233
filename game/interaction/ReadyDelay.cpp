/*
 * A button's collider is switched off first, then on again either after the wait or at once, as
 * the stored ready flag tells.
 */
#include "game/interaction/ReadyDelay.h"

#include "engine/core/World.h"
#include "game/world/StoreKeys.h"

namespace game {

engine::Routine SwitchOnAfterReadyDelay(engine::Handle<engine::BoxCollider> box) {
    co_await engine::WaitSeconds(kReadyDelay);
    // The box may have been destroyed during the wait.
    if (box) box->SetEnabled(true);
}

void ListenWhenReady(engine::Component& button, engine::BoxCollider* box) {
    if (!box) return;
    box->SetEnabled(false);
    if (button.GetWorld().Store().GetString(key::Ready) != stored::Yes)
        button.StartRoutine("SetCollider", SwitchOnAfterReadyDelay(box));
    else
        box->SetEnabled(true);
}

} // namespace game
