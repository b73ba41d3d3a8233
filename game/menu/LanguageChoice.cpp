/*
 * Keeps the player's language choice in the store as a short code and works out which language
 * applies now. Writing turns a Language into its code by index, reading searches the codes for a
 * match, and a stored value that matches none leaves the decision to the system locale.
 */
#include "game/menu/LanguageChoice.h"

#include <array>

#include "engine/services/SystemLanguage.h"
#include "game/world/StoreKeys.h"

namespace game {

namespace {

// In the order of Language: the stored value and the language's own name.
constexpr std::array<std::string_view, Languages.size()> Codes{"ru", "es", "it", "pt", "de", "fr", "en"};
constexpr std::array<std::string_view, Languages.size()> Names{"Русский", "Español",  "Italiano", "Português",
                                                               "Deutsch", "Français", "English"};

} // namespace

std::optional<Language> ChosenLanguage(const engine::KeyValueStore& store) {
    const std::string stored = store.GetString(key::LanguageChoice);
    for (Language language : Languages)
        if (stored == Codes[static_cast<std::size_t>(language)]) return language;
    return std::nullopt;
}

Language LanguageNow(const engine::KeyValueStore& store) {
    return ChosenLanguage(store).value_or(ChooseLanguage(engine::SystemLocale()));
}

void KeepLanguageChoice(engine::KeyValueStore& store, std::optional<Language> language) {
    store.SetString(key::LanguageChoice, language ? Codes[static_cast<std::size_t>(*language)] : "");
}

// No choice steps to Russian, the first entry. English has index 6, so the next index is 7, the
// array's size, and the cycle returns to no choice.
std::optional<Language> NextLanguageChoice(std::optional<Language> language) {
    if (!language) return Languages.front();
    const auto next = static_cast<std::size_t>(*language) + 1;
    if (next == Languages.size()) return std::nullopt;
    return Languages[next];
}

std::string_view LanguageName(Language language) {
    return Names[static_cast<std::size_t>(language)];
}

} // namespace game
