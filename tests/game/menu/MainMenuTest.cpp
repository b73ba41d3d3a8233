/*
 * Runs the main menu against a hand-built scene and checks what it stores, shows and loads. Menu
 * fills the store and sets the services first, then builds the objects the menu looks up; the
 * menu's opening reads that store and may clear it, so entries meant to be there at the opening go
 * in through the constructor's callback, and later ones through Store(). The tests then call the
 * menu's handlers directly, as its buttons would. Scene loads and videos are recorded by doubles
 * instead of being carried out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/RewardedVideo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/menu/MainMenu.h"
#include "game/menu/NotLoadedVideo.h"
#include "game/world/NumberedScenes.h"
#include "game/world/StoreKeys.h"
#include "tests/support/LanguageOverride.h"
#include "tests/support/SceneHarness.h"

namespace {

namespace key = game::key;
using engine::KeyValueStore;
using engine::SceneObject;
using game::stored::No;
using game::stored::Yes;

// Load is const in the interface, so the list it records into has to be mutable.
class RecordedScenes : public game::NumberedScenes {
public:
    explicit RecordedScenes(int count) : count_(count) {}
    int Count() const override { return count_; }
    void Load(int buildIndex) const override { loads.push_back(buildIndex); }
    mutable std::vector<int> loads;

private:
    int count_;
};

// Never reports back: the listener is dropped and Show just counts. Whatever the menu does after
// Show in these tests therefore cannot depend on a video having been watched.
class VideoDouble : public engine::RewardedVideoService {
public:
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shown; }
    void DisableLocationPermissionCheck() override {}
    void Initialize(std::string_view key) override { initialisedWith = key; }
    void SetListener(engine::Handle<engine::Component>) override {}
    bool loaded = false;
    int shown = 0;
    std::string initialisedWith;
};

// A main scene with the objects the menu finds by name, and `pages` empty level pages.
struct Menu {
    // The default of 11 scenes is the main scene and ten levels, so level 10 is the last one in
    // the tests.
    explicit Menu(const std::function<void(KeyValueStore&)>& stored = {}, int pages = 3, int scenes = 11)
        : numbered(scenes) {
        harness.world.SetService<game::NumberedScenes>(&numbered);
        harness.world.SetService<engine::RewardedVideoService>(&video);
        harness.world.SetService<engine::BuildSettings>(&settings);
        // An empty std::function throws when called, and the default argument is empty.
        if (stored) stored(harness.world.Store());
        harness.Build([&](engine::World& world) {
            // Gives each panel its shade as child 0 and its body as child 1, which is why Child(1)
            // below and in the tests means the body.
            auto panel = [&](const char* name) -> SceneObject& {
                SceneObject& object = world.CreateObject(name);
                world.CreateObject("Shade", &object);
                world.CreateObject("Body", &object);
                return object;
            };
            world.CreateObject("Menu");
            SceneObject& selection = panel("SelectLevel");
            world.CreateObject("SelectTitle", &selection.Child(1));
            world.CreateObject("LockedNote", &selection.Child(1)).AddComponent<engine::Text>();
            world.CreateObject("PageNumber", &selection.Child(1)).AddComponent<engine::Text>();
            for (const char* arrow : {"LessLevels", "MoreLevels"})
                world.CreateObject(arrow, &selection.Child(1)).AddComponent<engine::Button>();
            for (int i = 0; i < pages; ++i)
                pageObjects.push_back(
                    &world.CreateObject("Page" + std::to_string(i + 1), &selection.Child(1)));
            world.CreateObject("LoadLevelName", &panel("load").Child(1)).AddComponent<engine::Text>();
            panel("ExitGame");
            // The creation order sets the indices that Watch() and Balance() use: Title 0, Text 1,
            // Close 2, Balance 3, and then Watch 4.
            SceneObject& body = panel("FreeHint").Child(1);
            for (const char* name : {"Title", "Text", "Close", "Balance"})
                world.CreateObject(name, &body).AddComponent<engine::Text>();
            SceneObject& watch = world.CreateObject("Watch", &body);
            watch.AddComponent<engine::Button>();
            world.CreateObject("Caption", &watch).AddComponent<engine::Text>();
            SceneObject& options = panel("Options");
            for (const char* name : {"ToggleMusic", "ToggleSound", "ToggleEffects"})
                world.CreateObject(name, &options.Child(1)).AddComponent<engine::Toggle>();
            // Six objects share the child name "Value", so a figure is reached through its
            // parent's name and then Child(0).
            for (const char* name :
                 {"AllTime", "AllHints", "AllAttempts", "AvgTime", "AvgHints", "AvgAttempts"})
                world.CreateObject("Value", &world.CreateObject(name)).AddComponent<engine::Text>();
            world.CreateObject("Loading");
            menu = &world.CreateObject("MainMenu").AddComponent<game::MainMenu>();
            for (SceneObject* page : pageObjects)
                menu->pages.push_back(*page);
        });
    }
    KeyValueStore& Store() { return harness.world.Store(); }
    // Writes the numbers of the visible pages as digits: page 2 alone gives 2, pages 1 and 3
    // together give 13, none gives 0. Comparing with a single digit thus also proves that no other
    // page is showing. It holds for up to nine pages.
    int ShownPage() const {
        int shown = 0;
        for (std::size_t i = 0; i < pageObjects.size(); ++i)
            if (pageObjects[i]->ActiveSelf()) shown = shown * 10 + static_cast<int>(i) + 1;
        return shown;
    }
    SceneObject& Watch() { return menu->freeHintPanel->Child(1).Child(4); }
    std::string Balance() {
        return menu->freeHintPanel->Child(1).Child(3).GetComponent<engine::Text>()->text;
    }

    // The services and the settings come before harness so that they outlive the world, which
    // keeps pointers to them.
    engine::BuildSettings settings{std::string(48, 'a'), "https://example.org/privacy", "Main"};
    RecordedScenes numbered;
    VideoDouble video;
    support::SceneHarness harness;
    std::vector<SceneObject*> pageObjects;
    game::MainMenu* menu = nullptr;
};

// A level that was entered but not completed is played again, and a completed one leads to the
// next. After level 10 there is no next, so Play opens the selection and loads nothing. The build
// index loaded equals the level's number.
TEST(MainMenu, PlayGoesOnWhereThePlayerStopped) {
    const struct {
        const char* name;
        int highest;
        bool highestCompleted;
        int target; // 0: the level selection opens instead
    } cases[] = {
        {"new player", 0, false, 1},
        {"level 4 entered", 4, false, 4},
        {"level 4 completed", 4, true, 5},
        {"the last level entered", 10, false, 10},
        {"the last level completed", 10, true, 0},
    };
    for (const auto& c : cases) {
        Menu menu([&](KeyValueStore& store) {
            store.SetInt(key::HighestLevel, c.highest);
            // Without this the opening could take the store for a new one and clear the entries
            // that the case depends on.
            store.SetString(key::MusicSwitch, Yes);
            if (c.highestCompleted) store.SetString(key::PerLevel(key::LevelCompleted, c.highest), Yes);
        });
        menu.menu->Play();
        if (c.target == 0) {
            EXPECT_TRUE(menu.numbered.loads.empty()) << c.name;
            EXPECT_TRUE(menu.menu->levelSelection->ActiveSelf()) << c.name;
        } else {
            EXPECT_EQ(menu.numbered.loads, std::vector<int>{c.target}) << c.name;
            EXPECT_TRUE(menu.menu->loadingOverlay->ActiveSelf()) << c.name;
        }
    }
}

TEST(MainMenu, PlayForANewPlayerKeepsAHintEarnedInTheMenu) {
    for (const auto& [balance, expected] : {std::pair{0, 5}, {5, 5}, {6, 6}}) {
        Menu menu;
        // Written after the opening, which has already credited its own 5, so that Play meets
        // exactly this balance. It raises the balance to 5 and never lowers it: 0 becomes 5, while
        // 6 stays 6.
        menu.Store().SetInt(key::HintBalance, balance);
        menu.menu->Play();
        EXPECT_EQ(menu.Store().GetInt(key::HintBalance), expected) << balance;
    }
}

TEST(MainMenu, PagesTurnWithinTheirEndsAndTheSelectionReopensAtTheFirst) {
    Menu menu;
    game::MainMenu& m = *menu.menu;
    // The page read as "N / 3", with the arrows that lead nowhere greyed.
    auto shows = [&](int page) {
        EXPECT_EQ(menu.ShownPage(), page);
        EXPECT_EQ(m.pageLabel->text, std::to_string(page) + " / 3");
        EXPECT_EQ(m.lessButton->interactable, page > 1) << "page " << page;
        EXPECT_EQ(m.moreButton->interactable, page < 3) << "page " << page;
    };
    m.SelectLevel();
    shows(1);
    EXPECT_FALSE(m.mainButtons->ActiveSelf());
    // At either end a turn is ignored rather than wrapped round: page 1 stays 1 here, and page 3
    // stays 3 below.
    m.LessLevels();
    shows(1);
    m.MoreLevels();
    m.MoreLevels();
    shows(3);
    m.MoreLevels();
    shows(3);
    m.LessLevels();
    shows(2);
    // Closed while page 2 is showing, so that reopening at page 1 is a real change and not just
    // what was left.
    m.CloseSelectLevel();
    EXPECT_TRUE(m.mainButtons->ActiveSelf());
    m.SelectLevel();
    EXPECT_EQ(menu.ShownPage(), 1);
}

TEST(MainMenu, ALockedTileSaysWhyAndTheConfirmationNamesTheLevel) {
    support::LanguageOverride english("en");
    Menu menu([](KeyValueStore& store) {
        store.SetString(key::MusicSwitch, Yes); // a player the menu has set up before
        store.SetString(key::PerLevel(key::LevelCompleted, 1), Yes);
    });
    game::MainMenu& m = *menu.menu;
    m.SelectLevel();
    // Level 1 is the one completed level, so 2 is open and 5 is locked; the note names level 4,
    // the one that has to be done first.
    m.LoadLevel(5);
    EXPECT_FALSE(m.loadPanel->ActiveSelf()) << "level 5 is locked";
    EXPECT_TRUE(m.lockedNote->ActiveSelf());
    EXPECT_FALSE(m.selectTitle->ActiveSelf()) << "the note stands in the title's place";
    EXPECT_EQ(m.lockedNote->GetComponent<engine::Text>()->text, "Opens after level 4");
    // The note's time counted at sixty frames a second, with two frames more so that rounding
    // cannot leave it showing.
    menu.harness.Step(static_cast<int>(game::MainMenu::kLockedNoteSeconds * 60) + 2);
    EXPECT_FALSE(m.lockedNote->ActiveSelf()) << "for a moment only";
    EXPECT_TRUE(m.selectTitle->ActiveSelf());
    m.LoadLevel(2);
    EXPECT_TRUE(m.loadPanel->ActiveSelf());
    EXPECT_EQ(m.loadLevelName->text, "Level 2");
}

// Effects that were never written read as on, and the entry must still be missing afterwards:
// showing the switches must not turn a default into a stored choice.
TEST(MainMenu, SwitchesShowTheStoredOptionsWithoutWritingThem) {
    const struct {
        const char* music;
        const char* sound;
        const char* effects; // nullptr: never written
        bool musicOn, soundOn, effectsOn;
    } cases[] = {
        {"yes", "yes", nullptr, true, true, true},
        {"no", "yes", "no", false, true, false},
        {"yes", "no", "yes", true, false, true},
    };
    for (const auto& c : cases) {
        Menu menu([&](KeyValueStore& store) {
            store.SetString(key::MusicSwitch, c.music);
            store.SetString(key::SoundSwitch, c.sound);
            if (c.effects) store.SetString(key::Effects, c.effects);
        });
        EXPECT_EQ(menu.menu->musicSwitch->isOn, c.musicOn) << c.music;
        EXPECT_EQ(menu.menu->soundSwitch->isOn, c.soundOn) << c.sound;
        EXPECT_EQ(menu.menu->effectsSwitch->isOn, c.effectsOn);
        EXPECT_EQ(menu.Store().Entries().contains(key::Effects), c.effects != nullptr);
    }
}

// What the music switch does to the playing track is the music player's test.
TEST(MainMenu, TheSwitchesAreStored) {
    Menu menu;
    SceneObject& toggle = menu.menu->musicSwitch->Owner();
    // Setting isOn does not stand in for a tap here, so the handler is called by hand afterwards
    // and reads the new state from the toggle.
    menu.menu->musicSwitch->isOn = false;
    menu.menu->OptionMusic(toggle);
    EXPECT_EQ(menu.Store().GetFloat(key::MusicVolume), 0.0f);
    EXPECT_EQ(menu.Store().GetString(key::MusicSwitch), No);
    menu.menu->effectsSwitch->isOn = true;
    menu.menu->OptionEffect(menu.menu->effectsSwitch->Owner());
    EXPECT_EQ(menu.Store().GetString(key::Effects), Yes);
}

TEST(MainMenu, TheOpeningClearsOnlyAStoreItNeverSetUp) {
    Menu fresh([](KeyValueStore& store) {
        store.SetInt(key::ConsentAnswered, 1);
        // Stored as 0, which a missing entry might read as too, so the check below asks whether
        // the entry exists and not for its value.
        store.SetInt(key::ConsentGiven, 0);
        store.SetString("stale", "x");
    });
    EXPECT_EQ(fresh.Store().GetInt(key::HintBalance), 5);
    EXPECT_EQ(fresh.Store().GetInt(key::ConsentAnswered), 1) << "the consent answer stays";
    EXPECT_TRUE(fresh.Store().Entries().contains(key::ConsentGiven));
    EXPECT_FALSE(fresh.Store().Entries().contains("stale"));
    EXPECT_EQ(fresh.Store().GetString(key::MusicSwitch), Yes);

    // Opened again before any level was played: options and a hint earned in the menu stay.
    Menu again([](KeyValueStore& store) {
        // The switch is off here: that it is stored at all marks the store as set up, not its
        // being "yes".
        store.SetString(key::MusicSwitch, No);
        store.SetFloat(key::MusicVolume, 0.0f);
        store.SetInt(key::HintBalance, 6);
    });
    EXPECT_EQ(again.Store().GetString(key::MusicSwitch), No);
    EXPECT_EQ(again.Store().GetInt(key::HintBalance), 6);
}

TEST(MainMenu, TheFreeHintIsCreditedBeforeTheVideoAndOnlyOfferedWhenOneIsLoaded) {
    support::LanguageOverride russian("ru_RU.UTF-8");
    for (bool loaded : {false, true}) {
        Menu menu;
        EXPECT_EQ(menu.Balance(), "Осталось подсказок: 5");
        // Changed after the opening, so the button's state has to be taken when the panel opens.
        // The button and its caption's colour must agree.
        menu.video.loaded = loaded;
        menu.menu->OpenFreeHint();
        EXPECT_EQ(menu.Watch().GetComponent<engine::Button>()->interactable, loaded);
        EXPECT_EQ(menu.Watch().Child(0).GetComponent<engine::Text>()->color,
                  loaded ? game::kWatchReady : game::kWatchUnavailable);
    }
    Menu menu;
    // The double never reports a finished video, so the step from 5 to 6 shows that the hint is
    // credited without waiting for one.
    menu.menu->GetFreeHint();
    EXPECT_EQ(menu.Store().GetInt(key::HintBalance), 6);
    EXPECT_EQ(menu.Balance(), "Осталось подсказок: 6");
    EXPECT_EQ(menu.video.shown, 1);
    EXPECT_EQ(menu.video.initialisedWith, std::string(48, 'a'))
        << "prepared at the opening while no video was loaded";
}

TEST(MainMenu, TheAveragesTakeTheDecimalSignOfTheLanguage) {
    for (const auto& [locale, hints] : {std::pair{"de_DE.UTF-8", "0,33"}, {"en_GB.UTF-8", "0.33"}}) {
        support::LanguageOverride language(locale);
        Menu menu([](KeyValueStore& store) {
            // Level 4 is entered but not completed, and must not count: one hint over three levels
            // gives 0.33, where four would give 0.25. The attempts are (1 + 2 + 3) / 3 = 2, shown
            // without decimals.
            store.SetInt(key::HighestLevel, 4);
            for (int level = 1; level <= 3; ++level) {
                store.SetString(key::PerLevel(key::LevelCompleted, level), Yes);
                store.SetInt(key::PerLevel(key::LevelAttempts, level), level);
            }
            store.SetInt(key::PerLevel(key::LevelHints, 2), 1);
        });
        auto value = [&](const char* name) {
            return menu.harness.world.Find(name)->Child(0).GetComponent<engine::Text>()->text;
        };
        EXPECT_EQ(value("AvgHints"), hints) << locale;
        EXPECT_EQ(value("AvgAttempts"), "2") << locale;
    }
}

TEST(MainMenu, ExitQuitsAndTheQuitClearsTheMusicFlag) {
    Menu menu;
    // Set after the opening, so that the quit is what has to clear it.
    menu.Store().SetString(key::MusicStarted, Yes);
    menu.menu->ExitYes();
    EXPECT_TRUE(menu.harness.world.QuitRequested());
    // ExitYes only asks for the quit; the notice that clears the flag is sent by hand, as no
    // application loop runs here.
    menu.harness.world.NotifyApplicationQuit();
    EXPECT_EQ(menu.Store().GetString(key::MusicStarted), "");
}

// The back request closes the panel on top, the level selection beneath the rest last; with none
// shown it says so, and a browser's Back then leaves the page.
TEST(MainMenu, BackClosesThePanelOnTopAndSaysWhenNoneIsShown) {
    Menu menu;
    menu.menu->SelectLevel();
    menu.menu->OpenOptions();
    // Opening and closing are each given thirty frames to finish before the next request or check.
    // The options lie over the selection, so the first request has to leave the selection showing.
    menu.harness.Step(30);
    EXPECT_TRUE(menu.menu->CloseTopPanel());
    menu.harness.Step(30);
    EXPECT_FALSE(menu.menu->optionsPanel->ActiveSelf());
    EXPECT_TRUE(menu.menu->levelSelection->ActiveSelf());
    EXPECT_TRUE(menu.menu->CloseTopPanel());
    menu.harness.Step(30);
    EXPECT_FALSE(menu.menu->levelSelection->ActiveSelf());
    EXPECT_FALSE(menu.menu->CloseTopPanel());
}

} // namespace
