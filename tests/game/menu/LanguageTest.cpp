/*
 * Checks how the game picks its language, from a locale string, from a kept choice, and from the
 * two together. A recognised choice in the store decides; otherwise the system's locale does,
 * which LanguageOverride fixes for the length of a test. The last steps walk the order in which
 * the options offer the languages.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "game/menu/Language.h"
#include "game/menu/LanguageChoice.h"
#include "game/world/StoreKeys.h"
#include "tests/support/LanguageOverride.h"

namespace {

using game::Language;

TEST(Language, LocaleStringsChooseTheirVersion) {
    struct Case {
        std::string_view locale;
        Language language;
    };
    // The language part is exactly two letters in either case, ended by the string's end or a
    // separator such as "_", "-", "." or ":". So "RU_ru" is Russian, while "rus", "r" and "_RU"
    // fall back to English, as an unsupported language does.
    const Case cases[] = {
        {"ru_RU.UTF-8", Language::Russian}, {"ru", Language::Russian},
        {"RU_ru", Language::Russian},       {"es_ES.UTF-8", Language::Spanish},
        {"es_MX", Language::Spanish},       {"it_IT@euro", Language::Italian},
        {"pt_BR", Language::Portuguese},    {"pt_PT.UTF-8", Language::Portuguese},
        {"pt-BR", Language::Portuguese},    {"de_AT.UTF-8", Language::German},
        {"de", Language::German},           {"fr_CA.ISO-8859-1", Language::French},
        {"fr:en_GB:en", Language::French},  {"en_US.UTF-8", Language::English},
        {"en_GB:ru", Language::English}, // only the first entry of a list counts
        {"ja_JP.UTF-8", Language::English}, {"zh_CN", Language::English},
        {"C", Language::English},           {"C.UTF-8", Language::English},
        {"POSIX", Language::English},       {"", Language::English},
        {"rus", Language::English},         {"r", Language::English},
        {"_RU", Language::English},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::ChooseLanguage(c.locale), c.language) << '"' << c.locale << '"';
}

// The kept choice wins over the system's language; nothing kept, or a value the game does not
// know (a later version's, a damaged store), reads as "Automatic".
TEST(Language, TheKeptChoiceOrElseTheSystemsIsTheLanguageNow) {
    // German is stored in none of the cases below, so a German result can only come from the
    // system.
    support::LanguageOverride system("de_DE.UTF-8");
    struct Case {
        std::string_view stored;
        std::optional<Language> chosen;
        Language now;
    };
    // Unlike a locale, the kept code is matched with its case: "RU" is not a choice, though
    // "RU_ru" is a Russian locale.
    const Case cases[] = {
        {"", std::nullopt, Language::German},         {"ru", Language::Russian, Language::Russian},
        {"en", Language::English, Language::English}, {"fr", Language::French, Language::French},
        {"xx", std::nullopt, Language::German},       {"RU", std::nullopt, Language::German},
    };
    for (const Case& c : cases) {
        engine::KeyValueStore store;
        store.SetString(game::key::LanguageChoice, c.stored);
        EXPECT_EQ(game::ChosenLanguage(store), c.chosen) << '"' << c.stored << '"';
        EXPECT_EQ(game::LanguageNow(store), c.now) << '"' << c.stored << '"';
    }
    // The options' order: every language once, then "Automatic".
    std::optional<Language> choice;
    // The assignment feeds each answer into the next call, starting from no choice, so one wrong
    // step also throws off those after it.
    for (Language language : game::Languages)
        EXPECT_EQ(choice = game::NextLanguageChoice(choice), language);
    EXPECT_EQ(game::NextLanguageChoice(choice), std::nullopt);
}

} // namespace
