/*
 * Checks that a language selects its own text field from a struct, and that an emptied field comes
 * back empty instead of falling back to another language. The local Versions struct is accepted
 * because the fields are reached by their names.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/menu/AuthoredVersion.h"

namespace {

using game::Language;

struct Versions {
    std::string russian = "Начать";
    std::string english = "Start";
    std::string italian = "Inizia";
    std::string spanish = "Empezar";
    std::string german = "Starten";
    std::string portuguese = "Começar";
    std::string french = "Commencer";
};

TEST(AuthoredVersion, EachLanguageReadsItsOwnField) {
    const Versions versions;
    struct Case {
        Language language;
        const std::string& expected;
    };
    const Case cases[] = {
        {Language::Russian, versions.russian}, {Language::Spanish, versions.spanish},
        {Language::Italian, versions.italian}, {Language::Portuguese, versions.portuguese},
        {Language::German, versions.german},   {Language::French, versions.french},
        {Language::English, versions.english},
    };
    for (const Case& c : cases) {
        // Addresses are compared, not texts, so a returned copy would fail even with the right
        // words.
        EXPECT_EQ(&game::AuthoredVersion(versions, c.language), &c.expected) << int(c.language);
    }
}

TEST(AuthoredVersion, AnEmptyFieldIsShownEmpty) {
    Versions versions;
    versions.german.clear();
    EXPECT_EQ(game::AuthoredVersion(versions, Language::German), "");
}

} // namespace
