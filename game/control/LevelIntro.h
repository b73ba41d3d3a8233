#pragma once
// The level's title in the system language: under the level number for a moment once play can
// begin (after any first-meeting card), and for as long as the level lasts in the side menu.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/rules/LevelFile.h"

namespace game {

class LevelIntro : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LevelIntro";
    static constexpr float kShownFor = 3.0f;
    static constexpr float kFadeTime = 0.6f;

    static void Describe(engine::TypeBuilder<LevelIntro>&) {}

    // Set by the level scene as it is made, by kTitleLanguages.
    std::array<std::string, kTitleLanguages.size()> titles;

    // The title under the level number, while it shows.
    const engine::Text* ShownTitle() const;

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    engine::Handle<engine::Text> banner_; // under the level number
    float shownFor_ = 0.0f;
};

} // namespace game
