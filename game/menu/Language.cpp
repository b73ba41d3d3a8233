/*
 * Cuts the language code off the front of a locale string and looks it up among six codes;
 * whatever matches none of them falls to English, which therefore has no entry.
 */
#include "game/menu/Language.h"

#include <utility>

namespace game {

namespace {

constexpr std::array<std::pair<std::string_view, Language>, 6> Codes{{
    {"ru", Language::Russian},
    {"es", Language::Spanish},
    {"it", Language::Italian},
    {"pt", Language::Portuguese},
    {"de", Language::German},
    {"fr", Language::French},
}};

bool SameLetters(std::string_view code, std::string_view lowerCase) {
    if (code.size() != lowerCase.size()) return false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        // Folds only A to Z and only in the input, so the codes in the table must stay in lower
        // case.
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != lowerCase[i]) return false;
    }
    return true;
}

} // namespace

// "pt-BR" is cut to "pt"; with no separator find_first_of gives npos and substr keeps the whole
// string.
Language ChooseLanguage(std::string_view locale) {
    // language[_territory][.codeset][@modifier], possibly the first of a ':'-separated list;
    // BCP 47 style "pt-BR" is accepted as well.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@-:"));
    for (const auto& [known, language] : Codes) {
        if (SameLetters(code, known)) return language;
    }
    return Language::English;
}

} // namespace game
