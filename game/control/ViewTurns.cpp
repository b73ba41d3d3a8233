/*
 * Turns the camera by switching both view buttons off, tweening position and rotation together in
 * one routine, and switching the buttons on again at its end.
 */
#include "game/control/ViewTurns.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace game {

void ViewTurns::OnCreate() {
    viewRightButton = GetWorld().Find("Right");
    viewLeftButton = GetWorld().Find("Left");
}

void ViewTurns::TurnForward(engine::Handle<engine::SceneObject>) {
    SetViewButtons(false);
    StartRoutine("RotateForward", Turn(1));
}

void ViewTurns::TurnBack(engine::Handle<engine::SceneObject>) {
    SetViewButtons(false);
    StartRoutine("RotateBack", Turn(3));
}

engine::Routine ViewTurns::Turn(int viewpointStep) {
    // A step of 3 goes one back without a negative remainder: from viewpoint 0 it gives 3 % 4 = 3,
    // while a step of 1 from 3 gives 4 % 4 = 0.
    viewpoint = (viewpoint + viewpointStep) % 4;
    const Viewpoint& target = kViewpoints[viewpoint];
    engine::TweenSystem& tweens = GetWorld().Tweens();
    tweens.MoveLocal(Owner(), target.position, kTurnTime);
    // Each angle turns the short way, so every turn is a quarter turn.
    tweens.RotateLocal(Owner(), target.rotation, kTurnTime);
    // Waits as long as the tweens take; a shorter wait would let a second turn start during the
    // first.
    co_await engine::WaitSeconds(kTurnTime);
    SetViewButtons(true);
}

void ViewTurns::SetViewButtons(bool interactable) {
    for (const auto& object : {viewRightButton, viewLeftButton})
        if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
            button->interactable = interactable;
}

} // namespace game
