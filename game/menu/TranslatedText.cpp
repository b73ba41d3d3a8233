#include "game/menu/TranslatedText.h"

#include "engine/services/SystemLanguage.h"
#include "game/menu/AuthoredVersion.h"

namespace game {

void TranslatedText::OnCreate() {
    translate = Owner().GetComponent<engine::Text>();
    if (translate) translate->text = AuthoredVersion(*this, ChooseLanguage(engine::SystemLocale()));
}

} // namespace game
