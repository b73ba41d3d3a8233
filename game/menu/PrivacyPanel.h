#pragma once
// The privacy policy in a panel of its own, copied from its template over the scene that shows it
// (the consent screen, the options): the game collects nothing and keeps its progress on the
// player's machine, and says so in seven languages without a network. Its "online" control opens
// the build's privacy-policy address, and is shown only when the settings name one.
//
// Children by index: 0 the shade, 1 the body, which pops in and out.
#include <string_view>

#include "engine/core/SceneObject.h"

namespace game {

class PrivacyPanel : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "PrivacyPanel";

    engine::Handle<engine::SceneObject> onlineControl; // authored

    static void Describe(engine::TypeBuilder<PrivacyPanel>& type) {
        type.Field("onlineControl", &PrivacyPanel::onlineControl)
            .Operation("Close", &PrivacyPanel::Close)
            .Operation("OpenOnline", &PrivacyPanel::OpenOnline);
    }

    // A hidden copy of the panel `panel` in the current scene; null without a template.
    static engine::Handle<PrivacyPanel> Place(engine::World& world,
                                              const engine::Handle<engine::SceneObject>& panel);

    void Show();
    void Close();
    bool Shown() const { return Owner().ActiveSelf(); }
    // Opens the build's privacy-policy address; any address but http or https is refused.
    void OpenOnline();

protected:
    void OnCreate() override;
};

} // namespace game
