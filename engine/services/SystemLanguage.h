#pragma once
// The language the player's system is set to, as the locale variables name it.
#include <string>
#include <string_view>

#include "engine/services/Environment.h"

namespace engine {

// The first non-empty of LANGUAGE (its first non-empty entry, as it may list several separated
// by colons), LC_ALL, LC_MESSAGES and LANG, unchanged (e.g. "ru_RU.UTF-8"); "" when none is set.
std::string SystemLocale(const EnvironmentLookup& lookup);
std::string SystemLocale();

// The lower-case language code of a locale string: "ru" for "ru_RU.UTF-8", "pt" for "pt-BR";
// "" for "C", "POSIX" and anything else that does not start with a two- or three-letter code.
std::string LanguageCode(std::string_view locale);

} // namespace engine
