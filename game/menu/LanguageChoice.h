#pragma once
// The language every text shows now, the one piece that all texts ask: the language the player
// chose in the options, or, on "Automatic" (nothing chosen, the first-run state), the system's
// (the browser's on the web), as the game always read it.
#include <optional>
#include <string_view>

#include "engine/store/KeyValueStore.h"
#include "game/menu/Language.h"

namespace game {

Language LanguageNow(const engine::KeyValueStore& store);

// The player's choice: none for "Automatic". A value the game does not know reads as none.
std::optional<Language> ChosenLanguage(const engine::KeyValueStore& store);
// Kept in the store (not saved here).
void KeepLanguageChoice(engine::KeyValueStore& store, std::optional<Language> language);

// The options' order of choices after "Automatic"; the next after `language`, and "Automatic"
// after the last.
std::optional<Language> NextLanguageChoice(std::optional<Language> language);

// A language's own name for itself ("Deutsch"), which reads the same in every language.
std::string_view LanguageName(Language language);

} // namespace game
