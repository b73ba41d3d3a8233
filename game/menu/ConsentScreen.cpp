/*
 * Runs the consent dialogue: OnCreate finds the panels and hides both results, Answer records the
 * choice and swaps the question for the matching result, and Close leads on to the main scene. A
 * panel that was not found is skipped, and the answer is still stored.
 */
#include "game/menu/ConsentScreen.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/WebAddress.h"
#include "engine/services/WebBrowser.h"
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
}

void ConsentScreen::Answer(bool consent) {
    engine::KeyValueStore& store = GetWorld().Store();
    // Two keys keep a refusal, stored as 1 and 0, apart from a question that was never answered.
    store.SetInt(key::ConsentAnswered, 1);
    store.SetInt(key::ConsentGiven, consent ? 1 : 0);
    if (questionPanel) questionPanel->SetActive(false);
    const engine::Handle<engine::SceneObject>& shown = consent ? acceptedPanel : refusedPanel;
    if (shown) shown->SetActive(true);
}

void ConsentScreen::OpenPrivacyPolicy() {
    engine::World& world = GetWorld();
    const auto* settings = world.GetService<engine::BuildSettings>();
    auto* browser = world.GetService<engine::WebBrowser>();
    // Without both services the request ends here silently; only a rejected address is logged.
    if (!settings || !browser) return;
    if (!engine::IsOpenableWebAddress(settings->privacyPolicyUrl)) {
        engine::Log::Write("the privacy-policy address \"", settings->privacyPolicyUrl,
                           "\" is not an http or https address");
        return;
    }
    browser->Open(settings->privacyPolicyUrl);
}

void ConsentScreen::Close() {
    LoadMainScene(GetWorld());
}

} // namespace game
