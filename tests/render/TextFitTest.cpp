// Every text a player reads in the shipped scenes carries its seven versions, and each version
// fits its box at the sizes the game is played at, landscape and portrait, without shrinking
// below a readable share of its authored size and without leaving one word alone on the last line
// of a wrapped sentence. French texts set their punctuation as French print does.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "app/BuildListScenes.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Utf8.h"
#include "engine/render/text/FontAtlas.h"
#include "engine/render/text/TextRenderer.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/AuthoredVersion.h"
#include "game/menu/FixedTexts.h"
#include "game/menu/TranslatedText.h"
#include "game/rules/LevelFile.h"
#include "game/world/NumberedScenes.h"
#include "tests/support/GameContext.h"
#include "tests/support/ShippedLevels.h"

namespace {

// Every shipped level's title in its seven versions, for the texts that show the level's title.
const std::vector<std::string>& LevelTitles() {
    static const std::vector<std::string> titles = [] {
        std::vector<std::string> all;
        for (const support::ShippedLevel& shipped : support::ShippedLevels()) {
            std::vector<std::string> errors;
            const auto level = game::ParseLevel(support::ReadText(support::kShippedContent / shipped.file),
                                                shipped.file, errors);
            if (level) all.insert(all.end(), level->titles.begin(), level->titles.end());
        }
        return all;
    }();
    return titles;
}
const char* const kLevelTitleTexts[] = {"levelTitle", "MenuLevelTitle"};

// Texts the game writes itself from its fixed tables, each checked with a long number where one
// follows.
struct Written {
    game::FixedText text;
    const char* number;
};
const std::map<std::string, std::vector<Written>> kWrittenByCode = {
    {"levelName", {{game::FixedText::LevelTitle, "60"}, {game::FixedText::DailyTitle, ""}}},
    {"DailySolved", {{game::FixedText::DailySolved, "999"}}},
    {"FreeHintBalance", {{game::FixedText::HintBalance, "15"}}},
    {"HintBalance", {{game::FixedText::HintBalance, "15"}}},
    {"MenuHints", {{game::FixedText::HintBalance, "15"}}},
    {"LockedNote", {{game::FixedText::TileLocked, "59"}}},
    {"LoadLevelName", {{game::FixedText::LevelTitle, "60"}}},
    {"State",
     {{game::FixedText::TileCompleted, ""},
      {game::FixedText::TileNotCompleted, ""},
      {game::FixedText::TileNotOpened, ""}}},
    // The longest par word follows the moves.
    {"Moves", {{game::FixedText::Moves, "99 · Норма 99"}}},
    {"AllStars", {{game::FixedText::Stars, "60 / 60"}}},
    {"LanguageValue", {{game::FixedText::LanguageAuto, ""}}},
};
constexpr float kLeastShare = 0.7f; // of the authored size, after shrinking to fit

// Latin, accented Latin or Cyrillic: words, which a language must say; symbols and digits read
// alike everywhere.
bool HasLetters(const std::string& text) {
    std::vector<char32_t> codePoints;
    engine::DecodeUtf8(text, codePoints);
    for (char32_t c : codePoints)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F) ||
            (c >= 0x400 && c <= 0x4FF))
            return true;
    return false;
}

// The last line of each authored line that the engine broke onto more lines, if it holds a single
// word ("Consejos restantes:\n15" gives "15"); empty when there is none. `fitted` is `authored`
// with some of its spaces turned into line breaks.
std::string LoneLastWord(const std::string& authored, std::string_view fitted) {
    if (fitted.size() != authored.size())
        return "(the wrapped text lost characters: \"" + std::string(fitted) + "\")";
    std::size_t lineStart = 0;
    bool broken = false; // the line that ends at `at` follows a break the engine made
    for (std::size_t at = 0; at <= fitted.size(); ++at) {
        if (at < fitted.size() && fitted[at] != '\n') continue;
        const bool authoredEnd = at == fitted.size() || authored[at] == '\n';
        if (authoredEnd && broken) {
            const std::string_view line = fitted.substr(lineStart, at - lineStart);
            const std::size_t first = line.find_first_not_of(' ');
            const std::size_t last = line.find_last_not_of(' ');
            if (first == std::string_view::npos ||
                line.substr(first, last - first + 1).find(' ') == std::string_view::npos)
                return std::string(line);
        }
        broken = !authoredEnd;
        lineStart = at + 1;
    }
    return {};
}

// French print sets a narrow no-break space (U+202F) before ? ! : ; and inside guillemets, and
// French and Italian take the typographic apostrophe (U+2019). The faults found, or empty.
std::string TypographyFaults(const std::string& version, game::Language language) {
    std::vector<char32_t> c;
    engine::DecodeUtf8(version, c);
    std::string faults;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (c[i] == U'\'' && (language == game::Language::French || language == game::Language::Italian))
            faults += " a straight apostrophe;";
        if (language != game::Language::French) continue;
        const bool closing = c[i] == U'?' || c[i] == U'!' || c[i] == U':' || c[i] == U';' || c[i] == U'»';
        if (closing && i > 0 && c[i - 1] != U'\u202F') faults += " no U+202F before a closing sign;";
        if (c[i] == U'«' && (i + 1 == c.size() || c[i + 1] != U'\u202F')) faults += " no U+202F after «;";
    }
    return faults;
}

struct Scene {
    const char* name; // a build-list name, or empty for a build index
    int buildIndex;
};

TEST(TextFit, EveryShippedTextHasSevenVersionsThatFitTheirBoxes) {
    engine::FontAtlas atlas;
    engine::TextRenderer text(atlas);
    int checked = 0;
    for (const engine::Screen screen : {engine::Screen{1280, 720}, engine::Screen{720, 1280}}) {
        for (const Scene scene : {Scene{"Startup", -1}, {"GDPR", -1}, {"Main", -1}, {"", 1}}) {
            engine::World world;
            world.SetService<engine::Screen>(const_cast<engine::Screen*>(&screen));
            engine::SceneLibrary library(world, support::GameContext::Shared(), support::kShippedContent);
            ASSERT_TRUE(library.LoadBuildList().empty());
            // The main scene makes its level tiles from the build list.
            app::BuildListScenes scenes(library);
            world.SetService<game::NumberedScenes>(&scenes);
            ASSERT_TRUE((scene.buildIndex < 0 ? library.LoadByName(scene.name)
                                              : library.LoadByIndex(scene.buildIndex))
                            .empty());
            // Stepped only until the scene stands: the start-up scene routes on at its first frame.
            for (int frame = 0; frame < 3 && world.SceneRequested(); ++frame)
                world.Step(1.0f / 60.0f);
            const std::string where = std::string(scene.buildIndex < 0 ? scene.name : "level 1") + " at " +
                                      std::to_string(screen.width) + "x" + std::to_string(screen.height);
            world.ForEachObject([&](engine::SceneObject& object) {
                const auto* label = object.GetComponent<engine::Text>();
                const auto* rect = object.GetComponent<engine::RectTransform>();
                if (!label || !rect) return;
                const engine::UiRectangle box = rect->ScreenRect(screen);
                const engine::UiRect ui{box.min.x, box.min.y, box.Size().x, box.Size().y};
                const float size = label->fontSize * rect->PixelScale(screen);
                auto fits = [&](const std::string& version) {
                    const engine::TextRenderer::Fitted fitted = text.Fit(version, size, ui);
                    EXPECT_GE(fitted.pixelSize, size * kLeastShare)
                        << where << ": \"" << version << "\" in " << object.GetName() << " needs "
                        << text.Measure(version, size).x << " of " << ui.width << " px wide, "
                        << text.Measure(version, size).y << " of " << ui.height << " px high";
                    const std::string lone = LoneLastWord(version, fitted.text);
                    EXPECT_TRUE(lone.empty()) << where << ": \"" << version << "\" in " << object.GetName()
                                              << " ends its wrapped line on \"" << lone << "\" alone";
                    ++checked;
                };
                if (auto written = kWrittenByCode.find(object.GetName()); written != kWrittenByCode.end()) {
                    for (const Written& one : written->second)
                        for (game::Language language : game::Languages) {
                            const std::string version =
                                std::string(game::FixedTextFor(one.text, language)) + one.number;
                            fits(version);
                            if (!*one.number) continue;
                            // A label and its number read as one: shrunk to one line, never broken.
                            EXPECT_FALSE(label->wrap) << where << ": " << object.GetName() << " may wrap";
                            EXPECT_GE(text.FittedSize(version, size, ui), size * kLeastShare)
                                << where << ": \"" << version << "\" in " << object.GetName()
                                << " is too wide for one line";
                        }
                    return;
                }
                if (std::find(std::begin(kLevelTitleTexts), std::end(kLevelTitleTexts), object.GetName()) !=
                    std::end(kLevelTitleTexts)) {
                    for (const std::string& title : LevelTitles())
                        fits(title);
                    return;
                }
                const auto* versions = object.GetComponent<game::TranslatedText>();
                if (!versions) {
                    EXPECT_FALSE(HasLetters(label->text))
                        << where << ": \"" << object.GetName() << "\" reads \"" << label->text
                        << "\" without its seven versions";
                    return;
                }
                for (game::Language language : game::Languages) {
                    const std::string& version = game::AuthoredVersion(*versions, language);
                    EXPECT_FALSE(version.empty()) << where << ": " << object.GetName();
                    EXPECT_EQ(TypographyFaults(version, language), "")
                        << where << ": \"" << version << "\" in " << object.GetName();
                    fits(version);
                }
            });
        }
    }
    EXPECT_GT(checked, 0);
}

} // namespace
