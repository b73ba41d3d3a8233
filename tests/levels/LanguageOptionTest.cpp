// The options' language choice on the shipped main scene: a language chosen through the option's
// control shows at once in every text of the scene, hidden ones too, exactly as the scene reads
// when it opens with that language kept; "Automatic" after the last gives the system's language
// back. The choice is kept in a key of our own.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/LanguageChoice.h"
#include "game/world/StoreKeys.h"
#include "tests/support/LanguageOverride.h"
#include "tests/support/ShippedRun.h"

namespace {

namespace key = game::key;
using game::Language;

constexpr float kFrame = 1.0f / 60.0f;

// Some progress, so that the statistics, the tiles and the stars write texts of their own.
void StoreProgress(engine::KeyValueStore& store) {
    store.SetInt(key::ConsentAnswered, 1);
    store.SetInt(key::HighestLevel, 3);
    for (int level = 1; level <= 2; ++level) {
        store.SetString(key::PerLevel(key::LevelCompleted, level), game::stored::Yes);
        store.SetFloat(key::PerLevel(key::LevelTime, level), 40.0f * static_cast<float>(level));
        store.SetInt(key::PerLevel(key::LevelAttempts, level), level); // an average of 1.5
    }
    store.SetInt(key::PerLevel(key::LevelStar, 1), 1);
}

void Press(engine::World& world, std::string_view name) {
    engine::SceneObject* object = world.Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::Button>()->Click();
    for (int frame = 0; frame < 30; ++frame)
        world.Step(kFrame);
}

// Every text of the scene, shown or not, by its place in the scene.
std::map<std::string, std::string> Texts(const engine::World& world) {
    std::map<std::string, std::string> texts;
    world.ForEachObject([&](engine::SceneObject& object) {
        const auto* text = object.GetComponent<engine::Text>();
        if (!text) return;
        std::string path = object.GetName();
        for (const engine::SceneObject* up = object.Parent(); up; up = up->Parent())
            path = up->GetName() + "/" + path;
        while (texts.contains(path))
            path += "'";
        texts[path] = text->text;
    });
    return texts;
}

// The texts that differ, for a failure that reads plainly.
std::string Differences(const std::map<std::string, std::string>& shown,
                        const std::map<std::string, std::string>& expected) {
    std::string differences;
    for (const auto& [path, text] : expected) {
        auto found = shown.find(path);
        if (found == shown.end() || found->second != text)
            differences += path + ": \"" + (found == shown.end() ? "(none)" : found->second) +
                           "\" instead of \"" + text + "\"\n";
    }
    if (shown.size() != expected.size()) differences += "other texts than expected\n";
    return differences;
}

struct MainScene {
    explicit MainScene(std::optional<Language> kept) {
        StoreProgress(run.world.Store());
        game::KeepLanguageChoice(run.world.Store(), kept);
        EXPECT_TRUE(run.library.LoadByIndex(0).empty());
        for (int frame = 0; frame < 10; ++frame)
            run.world.Step(kFrame);
        Press(run.world, "OptionsButton");
    }
    support::ShippedRun run;
};

TEST(LanguageOption, EveryChoiceShowsAtOnceInEveryTextOfTheScene) {
    // The system speaks French: "Automatic" is French.
    support::LanguageOverride system("fr_FR.UTF-8");
    MainScene scene(std::nullopt);
    engine::World& world = scene.run.world;
    const std::map<std::string, std::string> automatic = Texts(world);
    const std::string caption = "Canvas/Options/OptionsBody/LanguageRow/LanguageChoice/LanguageValue";
    ASSERT_EQ(automatic.at(caption), "Automatique");
    std::map<std::string, std::string> french = Texts(MainScene(Language::French).run.world);
    EXPECT_EQ(french.at(caption), "Français");
    french[caption] = automatic.at(caption);
    EXPECT_EQ(Differences(automatic, french), "") << "automatic reads the system's language";
    // In the options' order: each language, then "Automatic" again.
    std::optional<Language> choice;
    do {
        choice = game::NextLanguageChoice(choice);
        SCOPED_TRACE(choice ? std::string(game::LanguageName(*choice)) : "Automatic");
        Press(world, "LanguageChoice");
        EXPECT_EQ(game::ChosenLanguage(world.Store()), choice);
        EXPECT_EQ(Differences(Texts(world), choice ? Texts(MainScene(choice).run.world) : automatic), "");
    } while (choice);
}

} // namespace
