#pragma once
// Authored texts carry their seven versions in fields named rus, eng, ita, esp, ger, por and fra;
// this picks the one to show. English stands in for every language without its own field, and an
// empty field is shown empty.
#include "game/menu/Language.h"

namespace game {

template <class Versions> const auto& AuthoredVersion(const Versions& versions, Language language) {
    switch (language) {
    case Language::Russian:
        return versions.rus;
    case Language::Spanish:
        return versions.esp;
    case Language::Italian:
        return versions.ita;
    case Language::Portuguese:
        return versions.por;
    case Language::German:
        return versions.ger;
    case Language::French:
        return versions.fra;
    case Language::English:
        break;
    }
    return versions.eng;
}

} // namespace game
