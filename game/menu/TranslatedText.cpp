/*
 * Finds the text on its own object once, at creation; where the object has none, Write leaves
 * everything untouched.
 */
#include "game/menu/TranslatedText.h"

#include "engine/core/World.h"
#include "game/menu/AuthoredVersion.h"
#include "game/menu/LanguageChoice.h"

namespace game {

void TranslatedText::OnCreate() {
    label = Owner().GetComponent<engine::Text>();
    Write();
}

void TranslatedText::Write() {
    if (label) label->text = AuthoredVersion(*this, LanguageNow(GetWorld().Store()));
}

} // namespace game
