#pragma once
// Authored texts carry their seven versions in fields named after the languages; this picks the
// one to show. English stands in for every language without its own field, and an empty field is
// shown empty.
#include "game/menu/Language.h"

namespace game {

template <class Versions> const auto& AuthoredVersion(const Versions& versions, Language language) {
    switch (language) {
    case Language::Russian:
        return versions.russian;
    case Language::Spanish:
        return versions.spanish;
    case Language::Italian:
        return versions.italian;
    case Language::Portuguese:
        return versions.portuguese;
    case Language::German:
        return versions.german;
    case Language::French:
        return versions.french;
    case Language::English:
        break;
    }
    return versions.english;
}

} // namespace game
