/*
 * Runs the consent question from its panels to the stored answer. Creation looks up the panels and
 * hides both answers, so that answering can swap the question for the matching one. A panel the
 * scene lacks is skipped, and the answer is stored all the same.
 */
#include "game/menu/ConsentScreen.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/menu/MainSceneName.h"
#include "game/world/StoreKeys.h"

namespace game {

void ConsentScreen::OnCreate() {
    engine::World& world = GetWorld();
    questionPanel = world.Find("Question");
    acceptedPanel = world.Find("Accepted");
    refusedPanel = world.Find("Refused");
    if (acceptedPanel) acceptedPanel->SetActive(false);
    if (refusedPanel) refusedPanel->SetActive(false);
    privacyPanel = PrivacyPanel::Place(world, privacyTemplate);
}

void ConsentScreen::OnStep() {
    const auto* input = GetWorld().GetService<engine::InputSystem>();
    if (input && input->GetPointer().backThisFrame && privacyPanel && privacyPanel->Shown())
        privacyPanel->Close();
}

void ConsentScreen::Answer(bool consent) {
    engine::KeyValueStore& store = GetWorld().Store();
    // Set for a refusal too, so that a stored 0 for consent can be told from a question not yet
    // answered.
    store.SetInt(key::ConsentAnswered, 1);
    store.SetInt(key::ConsentGiven, consent ? 1 : 0);
    if (questionPanel) questionPanel->SetActive(false);
    const engine::Handle<engine::SceneObject>& shown = consent ? acceptedPanel : refusedPanel;
    if (shown) shown->SetActive(true);
}

void ConsentScreen::OpenPrivacyPolicy() {
    if (privacyPanel) privacyPanel->Show();
}

void ConsentScreen::Close() {
    LoadMainScene(GetWorld());
}

} // namespace game
