#include <gtest/gtest.h>

#include <string_view>

#include "game/menu/FixedTexts.h"

namespace {

using game::FixedText;
using game::Language;

TEST(FixedTexts, EveryTextHasEveryLanguage) {
    for (FixedText text : game::FixedTexts) {
        for (Language language : game::Languages) {
            EXPECT_FALSE(game::FixedTextFor(text, language).empty())
                << "text " << int(text) << ", language " << int(language);
        }
    }
}

TEST(FixedTexts, ExactTexts) {
    struct Case {
        FixedText text;
        Language language;
        std::string_view expected;
    };
    const Case cases[] = {
        {FixedText::HintBalance, Language::Russian, "Осталось подсказок: "},
        {FixedText::HintBalance, Language::Spanish, "Consejos restantes: "},
        {FixedText::HintBalance, Language::Italian, "Suggerimenti rimanenti: "},
        {FixedText::HintBalance, Language::Portuguese, "Dicas restantes: "},
        {FixedText::HintBalance, Language::German, "Restliche tipps: "},
        {FixedText::HintBalance, Language::French, "Conseils restants: "},
        {FixedText::HintBalance, Language::English, "Left hints: "},
        {FixedText::LevelTitle, Language::Russian, "Уровень "},
        {FixedText::LevelTitle, Language::Spanish, "Nivel "},
        {FixedText::LevelTitle, Language::Italian, "Livello "},
        {FixedText::LevelTitle, Language::Portuguese, "Nivel "},
        {FixedText::LevelTitle, Language::German, "Stufe "},
        {FixedText::LevelTitle, Language::French, "Niveau "},
        {FixedText::LevelTitle, Language::English, "Level "},
        {FixedText::TileCompleted, Language::Russian, "Завершено"},
        {FixedText::TileCompleted, Language::Spanish, "Terminado"},
        {FixedText::TileCompleted, Language::Italian, "Completato"},
        {FixedText::TileCompleted, Language::Portuguese, "Concluído"},
        {FixedText::TileCompleted, Language::German, "Abgeschlossen"},
        {FixedText::TileCompleted, Language::French, "Terminé"},
        {FixedText::TileCompleted, Language::English, "Completed"},
        {FixedText::TileNotCompleted, Language::Russian, "Не завершено"},
        {FixedText::TileNotCompleted, Language::Spanish, "Sin completar"},
        {FixedText::TileNotCompleted, Language::Italian, "Non completato"},
        {FixedText::TileNotCompleted, Language::Portuguese, "Não completo"},
        {FixedText::TileNotCompleted, Language::German, "Nicht vollständig"},
        {FixedText::TileNotCompleted, Language::French, "Pas achevé"},
        {FixedText::TileNotCompleted, Language::English, "Not completed"},
        {FixedText::TileNotOpened, Language::Russian, "Не открыто"},
        {FixedText::TileNotOpened, Language::Spanish, "No abierto"},
        {FixedText::TileNotOpened, Language::Italian, "Non aperto"},
        {FixedText::TileNotOpened, Language::Portuguese, "Fechado"},
        {FixedText::TileNotOpened, Language::German, "Nicht geöffnet"},
        {FixedText::TileNotOpened, Language::French, "Pas ouvert"},
        {FixedText::TileNotOpened, Language::English, "Not opened"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::FixedTextFor(c.text, c.language), c.expected)
            << "text " << int(c.text) << ", language " << int(c.language);
    }
}

// The tile title and the time units read the same in every language.
TEST(FixedTexts, SharedTextsIgnoreTheLanguage) {
    struct Case {
        FixedText text;
        std::string_view expected;
    };
    const Case cases[] = {
        {FixedText::TileTitle, "Level "}, {FixedText::TimeHours, "h "}, {FixedText::TimeMinutes, "m "},
        {FixedText::TimeSeconds, "s"},    {FixedText::TileHours, "h"},  {FixedText::TileMinutes, "m"},
        {FixedText::TileSeconds, "s"},
    };
    for (const Case& c : cases) {
        for (Language language : game::Languages) {
            EXPECT_EQ(game::FixedTextFor(c.text, language), c.expected)
                << "text " << int(c.text) << ", language " << int(language);
        }
    }
}

} // namespace
