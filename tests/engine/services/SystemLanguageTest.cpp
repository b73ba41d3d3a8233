/*
 * Checks how a locale is chosen from environment variables and how a language code is cut from it.
 * The variables come from a map through a lookup function, so the real environment plays no part.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/services/SystemLanguage.h"

namespace {

struct LocaleCase {
    std::map<std::string, std::string> environment;
    const char* expected;
};

class SystemLocaleSources : public testing::TestWithParam<LocaleCase> {};

} // namespace

TEST_P(SystemLocaleSources, TakeTheFirstNonEmptyInOrder) {
    const auto& environment = GetParam().environment;
    auto lookup = [&](const char* name) {
        auto value = environment.find(name);
        // An unset variable looks the same as an empty one.
        return value == environment.end() ? std::string() : value->second;
    };
    EXPECT_EQ(engine::SystemLocale(lookup), GetParam().expected);
}

// The order is LANGUAGE, LC_ALL, LC_MESSAGES, LANG. LANGUAGE is a list split at colons:
// "::pt_BR:en" gives "pt_BR", while ":" holds no entry and falls through to LC_ALL.
INSTANTIATE_TEST_SUITE_P(
    SystemLanguage, SystemLocaleSources,
    testing::Values(
        LocaleCase{{{"LANGUAGE", "ru:en"}, {"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr"}, {"LANG", "es"}},
                   "ru"},
        LocaleCase{{{"LANGUAGE", "::pt_BR:en"}, {"LANG", "es"}}, "pt_BR"},
        LocaleCase{{{"LANGUAGE", ":"}, {"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr"}, {"LANG", "es"}},
                   "de_DE.UTF-8"},
        LocaleCase{{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", "fr_FR@euro"}, {"LANG", "es"}},
                   "fr_FR@euro"},
        LocaleCase{{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ru_RU.UTF-8"}}, "ru_RU.UTF-8"},
        LocaleCase{{}, ""}));

// "fil" shows that three letters are accepted, while "english" is too long and "e1" has a digit,
// so both give an empty code.
TEST(SystemLanguage, LanguageCodeIsTheLowerCaseLeadingCode) {
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "ru"}, {"PT-br", "pt"}, {"de", "de"},    {"fr@euro", "fr"}, {"it.UTF-8", "it"},
        {"fil_PH", "fil"},     {"C", ""},       {"C.UTF-8", ""}, {"POSIX", ""},     {"", ""},
        {"english", ""},       {"e1_XX", ""},   {"_RU", ""}};
    for (const auto& [locale, code] : cases)
        EXPECT_EQ(engine::LanguageCode(locale), code) << locale;
}
