#pragma once
// The seven text versions of the game. There is no language option: the device's system language
// picks one, and every language without its own version reads English.
#include <array>
#include <string_view>

namespace game {

enum class Language { Russian, Spanish, Italian, Portuguese, German, French, English };

inline constexpr std::array<Language, 7> Languages{Language::Russian,    Language::Spanish, Language::Italian,
                                                   Language::Portuguese, Language::German,  Language::French,
                                                   Language::English};

// From a locale string as the system reports it ("pt_BR", "de_AT.UTF-8", "ru", a "fr:en" list):
// the language code of its first entry, in any letter case, decides. "C", "POSIX", "" and every
// other code give English.
Language ChooseLanguage(std::string_view locale);

} // namespace game
