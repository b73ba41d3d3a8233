/*
 * Writes the level's title when the level is created and later fades it off the board. OnCreate
 * fills the banner and the side menu's copy and keeps a handle to the banner's text. OnStep counts
 * time and fades through that handle, leaving the side menu's copy alone.
 */
#include "game/control/LevelIntro.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/control/LevelController.h"
#include "game/menu/Language.h"
#include "game/menu/LanguageChoice.h"
#include "game/menu/MechanicCards.h"

namespace game {

void LevelIntro::OnCreate() {
    engine::World& world = GetWorld();
    const auto language = static_cast<std::size_t>(LanguageNow(GetWorld().Store()));
    // An empty translation falls back to the English title; if that is empty too, the banner is
    // hidden below and OnStep returns early.
    const std::string& title = titles[language].empty() ? titles[kEnglishTitle] : titles[language];
    auto write = [&](engine::SceneObject* object) {
        if (auto* text = object ? object->GetComponent<engine::Text>() : nullptr) text->text = title;
    };
    engine::SceneObject* banner = world.Find("levelTitle");
    write(banner);
    // The side menu is already hidden here, and look-ups by name see active objects only.
    if (const auto* controller = Owner().GetComponent<LevelController>(); controller && controller->sideMenu)
        write(controller->sideMenu->FindChild("MenuLevelTitle"));
    if (banner) banner_ = banner->GetComponent<engine::Text>();
    shownFor_ = 0.0f;
    if (banner && title.empty()) banner->SetActive(false);
}

const engine::Text* LevelIntro::ShownTitle() const {
    const engine::Text* text = banner_.Get();
    return text && text->Owner().ActiveInHierarchy() ? text : nullptr;
}

void LevelIntro::OnStep() {
    engine::Text* text = banner_.Get();
    if (!text || !text->Owner().ActiveSelf()) return;
    // The moment begins once no card covers the board.
    if (const auto* cards = Owner().GetComponent<MechanicCards>(); cards && !cards->ShownMechanic().empty())
        return;
    shownFor_ += GetWorld().DeltaTime();
    // The clamp holds this at 1 for the first 3 seconds; at 3.3 it is (3.6 - 3.3) / 0.6 = 0.5, and
    // at 3.6 it reaches 0.
    text->color.a = std::clamp((kShownFor + kFadeTime - shownFor_) / kFadeTime, 0.0f, 1.0f);
    if (shownFor_ >= kShownFor + kFadeTime) text->Owner().SetActive(false);
}

} // namespace game
