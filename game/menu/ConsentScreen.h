#pragma once
// The consent scene "GDPR": asks whether the ad service may use the player's data, shows the
// answer, shows the privacy policy in its panel and leads on to the main scene. The answer is
// written without a save: the main menu's opening saves it.
#include <string_view>

#include "engine/core/SceneObject.h"
#include "game/menu/PrivacyPanel.h"

namespace game {

class ConsentScreen : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ConsentScreen";

    // Found by name at creation ("Question", "Accepted", "Refused"); the two answers are hidden.
    engine::Handle<engine::SceneObject> questionPanel;
    engine::Handle<engine::SceneObject> acceptedPanel;
    engine::Handle<engine::SceneObject> refusedPanel;
    engine::Handle<engine::SceneObject> privacyTemplate; // authored
    engine::Handle<PrivacyPanel> privacyPanel;           // its copy, placed at creation

    static void Describe(engine::TypeBuilder<ConsentScreen>& type) {
        type.Field("privacyPanel", &ConsentScreen::privacyTemplate)
            .Operation("Accept", &ConsentScreen::Accept)
            .Operation("Refuse", &ConsentScreen::Refuse)
            .Operation("OpenPrivacyPolicy", &ConsentScreen::OpenPrivacyPolicy)
            .Operation("Close", &ConsentScreen::Close);
    }

    void Accept() { Answer(true); }
    void Refuse() { Answer(false); }
    void OpenPrivacyPolicy();
    void Close();

protected:
    void OnCreate() override;
    // The back request (Esc) closes the privacy policy.
    void OnStep() override;

private:
    void Answer(bool consent);
};

} // namespace game
