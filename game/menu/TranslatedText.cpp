/*
 * Looks up the language once, at creation, and does nothing on an object without a text component.
 */
#include "game/menu/TranslatedText.h"

#include "engine/services/SystemLanguage.h"
#include "game/menu/AuthoredVersion.h"

namespace game {

void TranslatedText::OnCreate() {
    label = Owner().GetComponent<engine::Text>();
    if (label) label->text = AuthoredVersion(*this, ChooseLanguage(engine::SystemLocale()));
}

} // namespace game
