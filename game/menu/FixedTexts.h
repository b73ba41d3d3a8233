#pragma once
// The texts that the game itself writes, per language: the hint-balance label and the level title
// word (each followed by a number), the state labels of the level tiles, and the words that read
// the same in every language. Trailing spaces belong to the texts.
#include <string_view>

#include "game/menu/Language.h"

namespace game {

enum class FixedText {
    HintBalance, // followed by the hint balance
    LevelTitle,  // the level's own title, followed by its number
    TileCompleted,
    TileNotCompleted,
    TileNotOpened,
    TileLocked, // a tap on a tile not yet opened, followed by the level that opens it
    TileTitle,  // a level tile's title, followed by the level number: English everywhere
    TimeHours,  // statistics and end panel: "1h 2m 3s" reads "1", "h ", "2", "m ", "3", "s"
    TimeMinutes,
    TimeSeconds,
    TileHours, // level tiles write their times without spaces
    TileMinutes,
    TileSeconds,
    Moves, // the level's top bar: "Moves 3 · Par 5" reads Moves, "3", Par, "5"
    Par,
    Stars,        // the statistics panel: "Stars 12 / 60", followed by the stars and the levels
    LanguageAuto, // the options' language choice that follows the system's language
    DailyTitle,   // a Daily level's title (its day shows in the level's own title below)
    DailySolved,  // statistics: followed by the days whose Daily was solved
};

inline constexpr FixedText FixedTexts[] = {
    FixedText::HintBalance,   FixedText::LevelTitle,  FixedText::TileCompleted, FixedText::TileNotCompleted,
    FixedText::TileNotOpened, FixedText::TileLocked,  FixedText::TileTitle,     FixedText::TimeHours,
    FixedText::TimeMinutes,   FixedText::TimeSeconds, FixedText::TileHours,     FixedText::TileMinutes,
    FixedText::TileSeconds,   FixedText::Moves,       FixedText::Par,           FixedText::Stars,
    FixedText::LanguageAuto,  FixedText::DailyTitle,  FixedText::DailySolved};

std::string_view FixedTextFor(FixedText text, Language language);

} // namespace game
