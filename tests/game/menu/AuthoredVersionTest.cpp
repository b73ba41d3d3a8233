#include <gtest/gtest.h>

#include <string>

#include "game/menu/AuthoredVersion.h"

namespace {

using game::Language;

struct Versions {
    std::string rus = "Начать";
    std::string eng = "Start";
    std::string ita = "Inizia";
    std::string esp = "Empezar";
    std::string ger = "Starten";
    std::string por = "Começar";
    std::string fra = "Commencer";
};

TEST(AuthoredVersion, EachLanguageReadsItsOwnField) {
    const Versions versions;
    struct Case {
        Language language;
        const std::string& expected;
    };
    const Case cases[] = {
        {Language::Russian, versions.rus}, {Language::Spanish, versions.esp},
        {Language::Italian, versions.ita}, {Language::Portuguese, versions.por},
        {Language::German, versions.ger},  {Language::French, versions.fra},
        {Language::English, versions.eng},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(&game::AuthoredVersion(versions, c.language), &c.expected) << int(c.language);
    }
}

TEST(AuthoredVersion, AnEmptyFieldIsShownEmpty) {
    Versions versions;
    versions.ger.clear();
    EXPECT_EQ(game::AuthoredVersion(versions, Language::German), "");
}

} // namespace
