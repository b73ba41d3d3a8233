/*
 * Builds a scene with one caption under a chosen system language and checks which of the seven
 * versions ends up in its text. A helper sets the language, builds the scene and hands back the
 * text; the tests differ in the locale and in the German version they pass.
 */
#include <gtest/gtest.h>

#include "tests/support/LanguageOverride.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/ui/Text.h"
#include "game/menu/TranslatedText.h"
#include "tests/support/SceneHarness.h"

namespace {

using SystemLanguageOverride = support::LanguageOverride;

// The override comes first so that the language is already in force when the scene is built. The
// text is returned by value, since the harness that holds the caption ends with this function.
std::string TranslatedUnder(const char* locale, const std::string& german = "Starten") {
    SystemLanguageOverride language(locale);
    support::SceneHarness harness;
    engine::Text* text = nullptr;
    harness.Build([&](engine::World& world) {
        auto& caption = world.CreateObject("Caption");
        text = &caption.AddComponent<engine::Text>();
        text->text = "authored";
        auto& versions = caption.AddComponent<game::TranslatedText>();
        versions.russian = "Начать";
        versions.english = "Start";
        versions.italian = "Inizia";
        versions.spanish = "Empezar";
        versions.german = german;
        versions.portuguese = "Começar";
        versions.french = "Commencer";
    });
    return text->text;
}

TEST(TranslatedText, WritesTheVersionOfTheSystemLanguageAtCreation) {
    const struct {
        const char* locale;
        const char* expected;
    } cases[] = {
        {"ru_RU.UTF-8", "Начать"}, {"es_ES", "Empezar"},   {"it", "Inizia"},   {"pt_BR.UTF-8", "Começar"},
        {"de_AT", "Starten"},      {"fr_CA", "Commencer"}, {"ja_JP", "Start"}, {"en_GB", "Start"},
    };
    // The language part decides, whether or not a region or an encoding follows. Japanese has no
    // version of its own and gets the English one.
    for (const auto& c : cases)
        EXPECT_EQ(TranslatedUnder(c.locale), c.expected) << c.locale;
}

// An empty version is not treated as missing: neither the English version nor the authored text
// takes its place.
TEST(TranslatedText, AnEmptyVersionWritesAnEmptyText) {
    EXPECT_EQ(TranslatedUnder("de_DE", ""), "");
}

} // namespace
