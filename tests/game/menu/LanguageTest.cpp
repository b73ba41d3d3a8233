/*
 * Checks through a table how a locale string picks one of the game's languages. The language code
 * at the start decides; region, encoding and modifier change nothing, and a code without a version
 * of its own falls back to English.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "game/menu/Language.h"

namespace {

using game::Language;

TEST(Language, LocaleStringsChooseTheirVersion) {
    struct Case {
        std::string_view locale;
        Language language;
    };
    // Letter case is ignored, and both _ and - end the code. The code must match whole: rus and r
    // are not ru, and _RU has no code before its region.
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

} // namespace
