/*
 * Makes a hidden copy of the privacy panel, pops it in and out, and hands the policy address from
 * the build settings to the browser. The address is looked up at creation, to decide whether the
 * online control shows, and again at each press.
 */
#include "game/menu/PrivacyPanel.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/WebAddress.h"
#include "engine/services/WebBrowser.h"
#include "game/presentation/PanelAnimation.h"

namespace game {

namespace {

// Null both without build settings and with an empty address, so callers test one thing. The
// pointer is into the settings, not to a copy.
const std::string* ConfiguredAddress(engine::World& world) {
    const auto* settings = world.GetService<engine::BuildSettings>();
    return settings && !settings->privacyPolicyUrl.empty() ? &settings->privacyPolicyUrl : nullptr;
}

} // namespace

engine::Handle<PrivacyPanel> PrivacyPanel::Place(engine::World& world,
                                                 const engine::Handle<engine::SceneObject>& panel) {
    if (!panel) return {};
    engine::SceneObject& copy = world.Instantiate(*panel);
    copy.SetActive(false);
    return copy.GetComponent<PrivacyPanel>();
}

void PrivacyPanel::OnCreate() {
    if (onlineControl) onlineControl->SetActive(ConfiguredAddress(GetWorld()) != nullptr);
}

void PrivacyPanel::Show() {
    PanelAnimation::PopIn(Owner());
}

void PrivacyPanel::Close() {
    PanelAnimation::PopOut(*this, Owner());
}

void PrivacyPanel::OpenOnline() {
    engine::World& world = GetWorld();
    const std::string* address = ConfiguredAddress(world);
    auto* browser = world.GetService<engine::WebBrowser>();
    if (!address || !browser) return;
    // The address is configured text, so its form is checked before the browser gets it.
    if (!engine::IsOpenableWebAddress(*address)) {
        engine::Log::Write("the privacy-policy address \"", *address, "\" is not an http or https address");
        return;
    }
    browser->Open(*address);
}

} // namespace game
