/*
 * Scales a panel's body by tweens and switches the panel itself around them: PopIn activates it
 * before the growth, while PopOut starts the shrink and leaves the hiding to a delayed routine.
 */
#include "game/presentation/PanelAnimation.h"

#include "engine/core/World.h"

namespace game {

namespace {
// A panel passed in must have at least two children.
engine::SceneObject& Body(engine::SceneObject& panel) {
    return panel.Child(1);
}
} // namespace

void PanelAnimation::PopIn(engine::SceneObject& panel) {
    engine::TweenSystem& tweens = panel.GetWorld().Tweens();
    engine::SceneObject& body = Body(panel);
    // At zero before the panel is seen, whatever scale the body was authored with.
    tweens.Scale(body, glm::vec3(0.0f), 0.0f);
    panel.SetActive(true);
    tweens.Scale(body, glm::vec3(1.0f), kGrowTime);
}

void PanelAnimation::PopOut(engine::Component& owner, engine::SceneObject& panel) {
    panel.GetWorld().Tweens().Scale(Body(panel), glm::vec3(0.0f), kShrinkTime);
    owner.StartRoutine(kDisableRoutine, PopOutRoutine(panel));
}

engine::Routine PanelAnimation::PopOutRoutine(engine::Handle<engine::SceneObject> panel) {
    co_await engine::WaitSeconds(kDeactivateDelay);
    // The panel may have been destroyed during the wait, so its handle is tested first.
    if (panel) panel->SetActive(false);
}

} // namespace game
