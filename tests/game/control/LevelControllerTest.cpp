/*
 * Builds level scenes in code, drives their LevelController through direct calls and fixed time
 * steps, and checks the results in texts, active flags, stored values and the current scene.
 * BuildList stands in for the game's numbered scenes, while LevelFixture owns the world, registers
 * that list as a service and finds components by tag and objects by name. Whatever the controller
 * reads at creation, such as stored values, layout or language, has to be set before Load, which
 * requests the scene and runs one step. A scene change replaces the scene's objects, so tests
 * fetch the controller and named objects again afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/services/Analytics.h"
#include "game/control/LevelController.h"
#include "game/control/LevelHints.h"
#include "game/control/SoundBank.h"
#include "game/world/NumberedScenes.h"
#include "game/world/ObjectPool.h"
#include "game/world/StoreKeys.h"
#include "tests/support/FinishDelay.h"
#include "tests/support/LanguageOverride.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::SceneObject;
using game::LevelController;
using game::key::PerLevel;
namespace key = game::key;

// White stands for a lit indicator and grey for an unlit one. BuildLevel starts all indicators
// grey, so no board with indicators begins solved.
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// Stands in the mover's place beside the controller: the controller knows the mover only by its
// type name and its enabled flag, so these tests need none of the board's input.
class PieceMover : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "PieceMover";
};

using support::LanguageOverride;

// The defaults give 2 targets + 1 cell = 3 indicators, and 3 markers. Tests assert these totals
// and their order, so a change here has to be followed there.
struct LevelLayout {
    int targets = 2;
    int cells = 1;
    int markers = 3;
};

SceneObject& Panel(engine::World& world, const char* name) {
    SceneObject& panel = world.CreateObject(name);
    world.CreateObject("Shade", &panel);
    world.CreateObject("Body", &panel);
    return panel;
}

// The labels have to be direct children in a fixed order, since the tests read them by index: with
// 6 under Menu and 2 under QuickHints, the hint balance is expected in the last one, Child(5) and
// Child(1).
void AddTextChildren(engine::World& world, SceneObject& parent, int count) {
    for (int i = 0; i < count; ++i)
        world.CreateObject("label", &parent).AddComponent<engine::Text>();
}

// A level scene as the level base scene lays it out, built in code.
void BuildLevel(engine::World& world, const LevelLayout& layout, SceneObject* audioPrefab) {
    // Controller, hints, sounds and mover all sit on this one object, and its tag is how
    // LevelFixture finds them. The uneven position lets the jingle test tell that a sound was
    // placed at the camera rather than at the origin.
    SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition({-0.4f, 9.0f, 30.0f});
    auto& light = world.CreateObject("Light").AddComponent<engine::Light>();
    auto& controller = camera.AddComponent<LevelController>();
    camera.AddComponent<game::LevelHints>();
    auto& sounds = camera.AddComponent<game::SoundBank>();
    camera.AddComponent<PieceMover>();
    controller.mainLight = light;
    // Two colours make the outcome certain: the creation test expects the first one, so a third
    // entry would leave the choice open.
    controller.lightColours = {{0.2f, 0.3f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}};
    // Without a prefab the level gets no pool and the sound bank no sound object, which is how all
    // tests but the jingle test run.
    if (audioPrefab) {
        sounds.soundObject = *audioPrefab;
        auto& pool = world.CreateObject("Pool").AddComponent<game::ObjectPool>();
        game::ObjectCache cache;
        cache.templateObject = *audioPrefab;
        // The jingle test plays two sounds and looks at objects[0] and objects[1], so the cache
        // needs room for at least two.
        cache.cacheSize = 3;
        pool.caches.push_back(cache);
    }

    // These objects carry no components and get no position here; the places the tests expect for
    // `open` and `Menu` are therefore the controller's doing.
    for (const char* name : {"Share", "Right", "Left", "Next", "open", "Loading"})
        world.CreateObject(name);
    for (const char* name : {"Time", "Count", "Hints", "levelName"})
        world.CreateObject(name).AddComponent<engine::Text>();
    AddTextChildren(world, world.CreateObject("Menu"), 6);
    AddTextChildren(world, world.CreateObject("QuickHints"), 2);
    for (const char* name : {"Exit", "Restart", "Help", "End", "EndGame"})
        Panel(world, name);
    // The button becomes a child of the End panel, so the panels must already exist when this line
    // looks for their parent.
    world.CreateObject("NextLevelButton", world.Find("End"));

    // Builds group > element > "indicator" with a grey sprite, so the sprite of element i is
    // reached by Child(i).Child(0) from the group. A count of 0 still creates the empty group.
    auto indicators = [&](const char* group, const char* element, int count) {
        SceneObject& parent = world.CreateObject(group);
        for (int i = 0; i < count; ++i) {
            SceneObject& piece = world.CreateObject(element, &parent);
            world.CreateObject("indicator", &piece).AddComponent<engine::SpriteRenderer>().color = kGrey;
        }
    };
    indicators("EndComp", "end", layout.targets);
    indicators("MustButtons", "floar", layout.cells);
    // The numbered names let the creation test check that the markers are collected in the order
    // they were made.
    for (int i = 0; i < layout.markers; ++i)
        world.CreateObject("marker" + std::to_string(i)).SetTag("quest");
}

// The build list of a game with `count` numbered scenes: 0 the main scene, the others levels.
class BuildList : public game::NumberedScenes {
public:
    engine::World& world;
    // Numbered from 0, a count of 4 makes level 3 the last one, which the tests of the end-of-game
    // panel rely on.
    int count = 4;
    LevelLayout layout;
    SceneObject* audioPrefab = nullptr;

    explicit BuildList(engine::World& world) : world(world) {}
    int Count() const override { return count; }
    // Passes true where LevelFixture::Load passes false. The tests allow two steps for a scene
    // change made by the controller, because the current scene runs one more frame, but one step
    // for the fixture's own load.
    void Load(int buildIndex) const override { world.RequestScene(Scene(buildIndex), true); }
    // The builder captures this and reads layout and audioPrefab when it runs, so the list must
    // outlive its requests and both fields must be set before loading. The index is not compared
    // with count: with a count of 4, Scene(4) still yields a playable "Level4", which some tests
    // use.
    engine::SceneRequest Scene(int buildIndex) const {
        if (buildIndex == 0) return {"Main", 0, [](engine::World& world) { world.CreateObject("MainMenu"); }};
        return {"Level" + std::to_string(buildIndex), buildIndex,
                [this](engine::World& world) { BuildLevel(world, layout, audioPrefab); }};
    }
};

// Members are initialised in the order they are declared: the harness first, since world refers
// into it, then store and scenes, which both need world.
struct LevelFixture {
    support::SceneHarness harness;
    engine::World& world = harness.world;
    engine::KeyValueStore& store = world.Store();
    BuildList scenes{world};

    // Registered under the base type, because a lookup goes by that type. The world gets a pointer
    // to a member, so the fixture has to stay where it is while the world is in use.
    LevelFixture() { world.SetService<game::NumberedScenes>(&scenes); }

    // One step is enough for the requested scene to be in place. Calling it again replaces the
    // level, as the creation test does to go from level 3 to level 2.
    void Load(int level) {
        world.RequestScene(scenes.Scene(level), false);
        harness.Step();
    }
    // Valid only while a level is loaded: the main scene has no object tagged MainCamera, and the
    // result is dereferenced unchecked.
    LevelController& Controller() const {
        return *world.FindWithTag("MainCamera")->GetComponent<LevelController>();
    }
    engine::Component& Mover() const { return *world.FindWithTag("MainCamera")->GetComponent<PieceMover>(); }
    game::SoundBank& Sounds() const {
        return *world.FindWithTag("MainCamera")->GetComponent<game::SoundBank>();
    }
    // Walks over all objects and keeps the first with exactly this name; it must find hidden ones
    // too, since many tests ask for panels that are inactive. Case matters, as the targets are
    // called "end" and the panel "End". The name has to exist in the current scene, because the
    // result is dereferenced unchecked.
    SceneObject& Named(const char* name) const {
        SceneObject* found = nullptr;
        world.ForEachObject([&](SceneObject& o) {
            if (!found && o.GetName() == name) found = &o;
        });
        return *found;
    }
    std::string TextOf(const char* name) const { return Named(name).GetComponent<engine::Text>()->text; }
    // Changes the colour and nothing else, so no completion test is triggered. The caller follows
    // it with TestCompletion, or with a step in which the controller tests by itself.
    void Light(const engine::Handle<engine::SpriteRenderer>& element, bool lit) const {
        element->color = lit ? kWhite : kGrey;
    }
};

TEST(LevelController, CreationPreparesTheLevelCountsTheAttemptAndRaisesTheHighestLevel) {
    // The texts are written while the level is created, so the language has to be set before Load.
    LanguageOverride language("de_DE.UTF-8");
    LevelFixture level;
    level.store.SetInt(key::HintBalance, 4);
    level.store.SetInt(key::HighestLevel, 1);
    level.Load(3);
    LevelController& controller = level.Controller();

    EXPECT_EQ(level.TextOf("levelName"), "Stufe 3");
    EXPECT_EQ(level.Named("Menu").Child(5).GetComponent<engine::Text>()->text, "Restliche tipps: 4");
    EXPECT_EQ(level.Named("QuickHints").Child(1).GetComponent<engine::Text>()->text, "Restliche tipps: 4");
    EXPECT_EQ(level.store.GetInt(PerLevel(key::LevelAttempts, 3)), 1);
    EXPECT_EQ(level.store.GetInt(key::HighestLevel), 3);
    EXPECT_EQ(controller.mainLight->color,
              controller.lightColours[0]); // the last colour of two is never picked
    EXPECT_EQ(glm::vec2(level.Named("Menu").LocalPosition()), glm::vec2(-220.0f, -24.0f));
    EXPECT_EQ(glm::vec2(level.Named("open").LocalPosition()), glm::vec2(14.0f, -82.0f));
    for (const char* hidden :
         {"Share", "Next", "Menu", "Exit", "Restart", "Help", "End", "EndGame", "Loading"})
        EXPECT_FALSE(level.Named(hidden).ActiveSelf()) << hidden;
    EXPECT_TRUE(level.Named("open").ActiveSelf());
    EXPECT_EQ(controller.sideMenuOpener, &level.Named("open"));
    EXPECT_EQ(controller.completion.mover, &level.Mover());
    // Two targets and one cell make three. The targets under EndComp come first, so index 2 is the
    // cell under MustButtons.
    ASSERT_EQ(controller.completion.indicators.size(), 3u);
    EXPECT_EQ(controller.completion.indicators[2],
              level.Named("MustButtons").Child(0).Child(0).GetComponent<engine::SpriteRenderer>());
    const auto& hidden = controller.Owner().GetComponent<game::LevelHints>()->hiddenMarkers;
    ASSERT_EQ(hidden.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hidden[i]->GetName(), "marker" + std::to_string(i));
        EXPECT_FALSE(hidden[i]->ActiveSelf());
    }

    // Entering a lower level later leaves the highest one standing.
    level.Load(2);
    EXPECT_EQ(level.store.GetInt(key::HighestLevel), 3);
}

TEST(LevelController, NextIsShownOnceTheBeamsHavePulsedWhileEveryEndElementIsWhite) {
    LevelFixture level;
    level.Load(1);
    LevelController& controller = level.Controller();
    SceneObject& next = level.Named("Next");
    const auto& elements = controller.completion.indicators;
    ASSERT_EQ(elements.size(), 3u);

    // Each pass tests before it lights the next element, so the controller sees 0, 1 and 2 lit
    // elements and must refuse all three. Only after the loop are all of them white.
    for (std::size_t lit = 0; lit < elements.size(); ++lit) {
        controller.TestCompletion();
        EXPECT_FALSE(next.ActiveSelf()) << lit << " lit";
        EXPECT_TRUE(level.Mover().Enabled());
        level.Light(elements[lit], true);
    }
    controller.TestCompletion();
    EXPECT_FALSE(level.Mover().Enabled()) << "nothing is dragged off a solved board";
    // The two waits add up to exactly kFramesToFinish: four frames short of it `Next` must still
    // be hidden, and at the full count it must be shown.
    level.harness.Step(support::kFramesToFinish - 4);
    EXPECT_FALSE(next.ActiveSelf()) << "the beams are still pulsing";
    level.harness.Step(4);
    EXPECT_TRUE(next.ActiveSelf());
    EXPECT_FALSE(level.Mover().Enabled());
    level.harness.Step(3);
    EXPECT_TRUE(next.ActiveSelf());

    // A target loses its beam: the controller's own test in the next frame takes `next` away.
    level.Light(elements[1], false);
    level.harness.Step();
    EXPECT_FALSE(next.ActiveSelf());
    EXPECT_TRUE(level.Mover().Enabled());

    // Lost during the pulse, too: dragging comes back, and solving it again pulses from the start.
    level.Light(elements[1], true);
    controller.TestCompletion();
    // The beam is lost eight frames before the pulse would end. The frames spent so far must not
    // count for the next solve, which is why `Next` is still hidden kFramesToFinish - 4 steps
    // after the relighting.
    level.harness.Step(support::kFramesToFinish - 8);
    level.Light(elements[1], false);
    level.harness.Step();
    EXPECT_TRUE(level.Mover().Enabled());
    level.harness.Step();
    level.Light(elements[1], true);
    controller.TestCompletion();
    level.harness.Step(support::kFramesToFinish - 4);
    EXPECT_FALSE(next.ActiveSelf());
    level.harness.Step(4);
    EXPECT_TRUE(next.ActiveSelf());
}

// A board with nothing to light is solved at the first test; the finish follows the pulse, or
// comes at once with effects off.
TEST(LevelController, ABoardWithNothingToLightIsSolvedAtTheFirstTest) {
    for (const char* effects : {"", "no"}) {
        SCOPED_TRACE(effects);
        LevelFixture level;
        level.store.SetString(key::Effects, effects);
        level.scenes.layout = {.targets = 0, .cells = 0, .markers = 0};
        level.Load(1);
        level.Controller().TestCompletion();
        EXPECT_FALSE(level.Mover().Enabled());
        // Right after the first test `Next` is shown only with effects set to "no"; the other run
        // has to wait for the pulse. After kFramesToFinish steps both must show it.
        EXPECT_EQ(level.Named("Next").ActiveSelf(), std::string_view(effects) == "no");
        level.harness.Step(support::kFramesToFinish);
        EXPECT_TRUE(level.Named("Next").ActiveSelf());
    }
}

TEST(LevelController, TheEndPanelShowsTheStoredTimeInWholeUnits) {
    const struct {
        float stored;
        const char* text;
        int hours;
        float minutes;
        float seconds;
    } cases[] = {
        {0.0f, "0m 0s", 0, 0, 0},    {4.0f, "0m 4s", 0, 0, 4},       {59.9f, "0m 59s", 0, 0, 59},
        {75.9f, "1m 15s", 0, 1, 15}, {3600.0f, "1h 0m 0s", 1, 0, 0}, {3725.4f, "1h 2m 5s", 1, 2, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LevelFixture level;
        // Marking the level as completed beforehand freezes its stored time, so the panel shows
        // exactly the value under test without the time of this visit.
        level.store.SetString(PerLevel(key::LevelCompleted, 2), game::stored::Yes);
        level.store.SetFloat(PerLevel(key::LevelTime, 2), c.stored);
        level.Load(2);
        LevelController& controller = level.Controller();
        controller.SetEndLevel();
        EXPECT_EQ(level.TextOf("Time"), c.text);
        EXPECT_EQ(controller.shownTime.hours, c.hours);
        EXPECT_EQ(controller.shownTime.minutes, c.minutes);
        EXPECT_EQ(controller.shownTime.seconds, c.seconds);
        EXPECT_TRUE(level.Named("End").ActiveSelf());
    }
}

// Follows level 2 through a restart, its first completion and a replay. The first visit counts 30
// * 0.1 = 3 seconds and the second 15 * 0.1 = 1.5, so 4.5 is stored and shown as "0m 4s"; the
// attempts are the first load and the restart.
TEST(LevelController, TimeAndAttemptsGrowOnlyUntilTheFirstCompletion) {
    LevelFixture level;
    level.Load(2);
    level.harness.Step(30, 0.1f); // three seconds
    level.Controller().YesRestart();
    EXPECT_TRUE(level.Named("Loading").ActiveSelf());
    EXPECT_NEAR(level.store.GetFloat(PerLevel(key::LevelTime, 2)), 3.0f, 1e-3f);
    level.harness.Step(2, 0.1f); // the restart replaces the scene after one more frame
    EXPECT_EQ(level.store.GetInt(PerLevel(key::LevelAttempts, 2)), 2);

    level.harness.Step(15, 0.1f);
    // Written straight to the store, since the end panel takes its hint count from there.
    level.store.SetInt(PerLevel(key::LevelHints, 2), 1);
    level.Controller().SetEndLevel();
    EXPECT_EQ(level.store.GetString(PerLevel(key::LevelCompleted, 2)), game::stored::Yes);
    const float firstTime = level.store.GetFloat(PerLevel(key::LevelTime, 2));
    EXPECT_NEAR(firstTime, 3.0f + 1.5f, 1e-3f); // the frame that ran on after the restart is not counted
    EXPECT_EQ(level.TextOf("Time"), "0m 4s");
    EXPECT_EQ(level.TextOf("Count"), "2");
    EXPECT_EQ(level.TextOf("Hints"), "1");

    // From now on nothing about level 2 is written: not on leaving, restarting, replaying or quitting.
    level.harness.Step(5, 0.1f);
    level.Controller().YesMainMenu();
    level.harness.Step(2);
    EXPECT_EQ(level.world.SceneBuildIndex(), 0);
    level.Load(2);
    // These ten seconds would turn 4.5 into 14.5 if a replay still counted.
    level.harness.Step(100, 0.1f);
    level.Controller().SetEndLevel();
    EXPECT_EQ(level.TextOf("Time"), "0m 4s");
    EXPECT_EQ(level.TextOf("Count"), "2");
    EXPECT_EQ(level.TextOf("Hints"), "1");
    level.Controller().YesRestart();
    level.harness.Step(2);
    level.store.SetString(key::MusicStarted, game::stored::Yes);
    level.world.NotifyApplicationQuit();
    // Compared exactly, without a tolerance, because the value must not have been written again at
    // all. The music flag below is cleared by quitting even though the level is already completed.
    EXPECT_EQ(level.store.GetFloat(PerLevel(key::LevelTime, 2)), firstTime);
    EXPECT_EQ(level.store.GetInt(PerLevel(key::LevelAttempts, 2)), 2);
    EXPECT_EQ(level.store.GetString(key::MusicStarted), "");
}

TEST(LevelController, LeavingAnUnfinishedLevelStoresItsTime) {
    const struct {
        const char* how;
        void (*leave)(LevelFixture&);
        int sceneAfter;
        const char* musicStartedAfter; // only quitting clears the music-started flag
    } cases[] = {
        {"main menu", [](LevelFixture& l) { l.Controller().YesMainMenu(); }, 0, "yes"},
        {"restart", [](LevelFixture& l) { l.Controller().YesRestart(); }, 4, "yes"},
        {"quit", [](LevelFixture& l) { l.world.NotifyApplicationQuit(); }, 4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        LevelFixture level;
        // Time from earlier visits is added to, not replaced: 10 stored seconds and 20 * 0.1
        // played ones give 12, whichever way the level is left.
        level.store.SetFloat(PerLevel(key::LevelTime, 4), 10.0f);
        level.store.SetString(key::MusicStarted, game::stored::Yes);
        level.Load(4);
        level.harness.Step(20, 0.1f);
        c.leave(level);
        EXPECT_NEAR(level.store.GetFloat(PerLevel(key::LevelTime, 4)), 12.0f, 1e-3f);
        EXPECT_EQ(level.store.GetString(PerLevel(key::LevelCompleted, 4)), "");
        EXPECT_EQ(level.store.GetString(key::MusicStarted), c.musicStartedAfter);
        // Two steps are what a scene change needs. Quitting requests none, so that case stays in
        // level 4, just as the restart comes back to it.
        level.harness.Step(2);
        EXPECT_EQ(level.world.SceneBuildIndex(), c.sceneAfter);
    }
}

// Reads one JSON value per line. A file that cannot be opened gives an empty list, while a
// malformed or blank line makes the parser throw and so fails the test.
std::vector<nlohmann::json> AnalyticsLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(LevelController, NextLevelReportsTheCompletedLevelAndLoadsTheNextOne) {
    TempFolder data;
    // Declared before the fixture so that it is destroyed after it: the world holds a pointer to
    // it as a service.
    engine::Analytics analytics(data.Path());
    LevelFixture level;
    level.world.SetService<engine::Analytics>(&analytics);
    level.Load(2);
    level.Controller().NextLevel();
    EXPECT_TRUE(level.Named("Loading").ActiveSelf());
    const auto lines = AnalyticsLines(analytics.File());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "Level_complete");
    // The level number is reported as a string, and as the level just completed, not the one being
    // loaded.
    EXPECT_EQ(lines[0]["params"], nlohmann::json({{"number_level", "2"}}));

    level.harness.Step();
    EXPECT_EQ(level.world.SceneBuildIndex(), 2); // the current scene runs one more frame
    level.harness.Step();
    EXPECT_EQ(level.world.SceneBuildIndex(), 3);

    // Level 3 is the last one: its end panel offers no next level and comes with the end-of-game
    // panel; nothing is reported or loaded.
    SceneObject& next = *level.Named("End").FindChild("NextLevelButton");
    level.Controller().SetEndLevel();
    EXPECT_TRUE(level.Named("End").ActiveSelf());
    EXPECT_FALSE(next.ActiveSelf());
    EXPECT_TRUE(level.Named("EndGame").ActiveSelf());
    level.Controller().NextLevel();
    EXPECT_TRUE(level.Named("EndGame").ActiveSelf());
    EXPECT_FALSE(level.Named("Loading").ActiveSelf());
    EXPECT_FALSE(level.world.SceneRequested());
    // Still the single line from level 2: asking for a next level on the last one adds no event.
    EXPECT_EQ(AnalyticsLines(analytics.File()).size(), 1u);
    level.Controller().CloseEndGame();
    level.harness.Step(10, 0.02f);
    EXPECT_FALSE(level.Named("EndGame").ActiveSelf());
}

// The menu travels 280 units, from x = -500 to its place at -220. After 0.1 seconds it is halfway,
// at -360, and after 0.21 it has to stand at -220 without running past it.
TEST(LevelController, SideMenuSlidesInFromTheLeftAndHidesAQuarterSecondAfterClosing) {
    LevelFixture level;
    level.Load(1);
    LevelController& controller = level.Controller();
    SceneObject& menu = level.Named("Menu");
    SceneObject& open = level.Named("open");

    controller.OpenMenu();
    EXPECT_TRUE(menu.ActiveSelf());
    EXPECT_FALSE(open.ActiveSelf());
    level.harness.Step(1, 0.1f);
    EXPECT_NEAR(menu.LocalPosition().x, -360.0f, 1e-3f); // the first opening too comes in from -500
    level.harness.Step(1, 0.11f);
    EXPECT_NEAR(menu.LocalPosition().x, -220.0f, 1e-3f);

    controller.CloseMenu();
    level.harness.Step(1, 0.1f);
    // Reopened before the close is done: the pending close still hides the menu.
    controller.OpenMenu();
    // Counted from the close, 0.1 + 0.14 = 0.24 seconds is just under the quarter second, so the
    // menu is still there; 0.02 more makes 0.26, and the pending close takes effect.
    level.harness.Step(1, 0.14f);
    EXPECT_TRUE(menu.ActiveSelf());
    level.harness.Step(1, 0.02f);
    EXPECT_FALSE(menu.ActiveSelf());
    EXPECT_TRUE(open.ActiveSelf());
}

TEST(LevelController, TheEndJingleSoundsOnAPooledObjectThatGoesBackTwoSecondsLater) {
    engine::SilentAudioDevice device;
    LevelFixture level;
    engine::AudioSystem audio(level.world, device);
    // The template has to be made and handed to the build list before Load, because the level's
    // pool and sound bank are set up from it while the scene is built.
    SceneObject& prefab = level.world.CreateTemplate("Audio");
    prefab.AddComponent<engine::AudioSource>();
    level.scenes.audioPrefab = &prefab;
    // 48000 frames * 2 channels * 3 seconds of samples, longer than the two seconds a pooled sound
    // object is kept, so that the cut can be observed.
    const engine::AudioClip jingle("jingle", device.Format(), std::vector<std::int16_t>(48000 * 2 * 3, 100));
    const engine::AudioClip never("never", device.Format(), std::vector<std::int16_t>(480, 100));
    level.store.SetFloat(key::SoundVolume, 1.0f);
    level.Load(1);
    LevelController& controller = level.Controller();
    // Set after Load, since the sound bank belongs to the level scene. Of two entries the first is
    // expected, as with the light colours, so `never` must not be heard.
    level.Sounds().endJingles = {{&jingle}, {&never}};

    controller.SetEndLevel();
    auto* pool = game::ObjectPool::Current(level.world);
    ASSERT_NE(pool, nullptr);
    SceneObject& sound = *pool->caches[0].objects[0];
    auto& source = *sound.GetComponent<engine::AudioSource>();
    EXPECT_TRUE(sound.ActiveSelf());
    EXPECT_EQ(sound.Position(), level.world.FindWithTag("MainCamera")->Position());
    EXPECT_EQ(source.clip.clip, &jingle);
    EXPECT_EQ(source.volume, 1.0f);
    EXPECT_TRUE(source.IsPlaying());

    // 19 steps make 1.9 seconds, when the object is still out; two more make 2.1, when it must be
    // back and silent.
    level.harness.Step(19, 0.1f);
    EXPECT_TRUE(sound.ActiveSelf());
    level.harness.Step(2, 0.1f);
    EXPECT_FALSE(sound.ActiveSelf());
    EXPECT_FALSE(source.IsPlaying()); // the three-second jingle is cut at two

    // With the sound switched off, effects still play, silently.
    level.store.SetFloat(key::SoundVolume, 0.0f);
    // The second sound is expected on objects[1] although objects[0] is free again, so the pool
    // moves on to its next object instead of reusing the first.
    controller.PlaySound(game::LevelSound::EndJingle);
    EXPECT_EQ(pool->caches[0].objects[1]->GetComponent<engine::AudioSource>()->volume, 0.0f);
}

// Repeats `pressed` at every poll, so a test must clear it after one step; left set, it would ask
// to go back again in each later frame and could close more than one panel.
struct BackPresser : engine::PointerSource {
    bool pressed = false;
    void Poll(engine::Pointer& pointer) override { pointer.backThisFrame = pressed; }
};

// Esc (the back request) closes what lies on top: the dialog opened last, else the side menu.
// The end panel stays open, and so does everything beneath it.
TEST(LevelController, EscClosesThePanelOnTop) {
    // Each case opens its panels, sends a single back request and lists what must be shown and
    // hidden afterwards. Things named in shownAfter guard against one press closing too much.
    const struct {
        const char* opened;
        void (*open)(LevelController&);
        std::vector<const char*> shownAfter;
        std::vector<const char*> hiddenAfter;
    } cases[] = {
        {"restart dialog", [](LevelController& c) { c.SetRestart(); }, {}, {"Restart"}},
        {"leave dialog over the side menu",
         [](LevelController& c) {
             c.OpenMenu();
             c.SetMainMenu();
         },
         {"Menu"},
         {"Exit", "open"}},
        {"side menu", [](LevelController& c) { c.OpenMenu(); }, {"open"}, {"Menu"}},
        {"end panel over the side menu",
         [](LevelController& c) {
             c.OpenMenu();
             c.SetEndLevel();
         },
         {"End", "Menu"},
         {}},
        // Level 3 is the last one of the build list.
        {"game-end panel over the end panel",
         [](LevelController& c) {
             c.SetEndLevel();
             c.NextLevel();
         },
         {"End"},
         {"EndGame"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened);
        LevelFixture level;
        engine::InputSystem input(level.world);
        BackPresser back;
        input.SetSource(&back);
        level.Load(3);
        c.open(level.Controller());
        level.harness.Step(15);
        back.pressed = true;
        level.harness.Step(1);
        back.pressed = false;
        // Closing takes time, a quarter second for the side menu, so frames have to pass before
        // the panels are checked.
        level.harness.Step(30);
        for (const char* name : c.shownAfter)
            EXPECT_TRUE(level.Named(name).ActiveSelf()) << name;
        for (const char* name : c.hiddenAfter)
            EXPECT_FALSE(level.Named(name).ActiveSelf()) << name;
    }
}

// A run that outlives its quit step (a browser tab hidden, then shown again) stores at the next
// one only the time since: no second of the visit is counted twice.
TEST(LevelController, AQuitStepTheRunOutlivesStoresEachSecondOnce) {
    // The first quit step stores 2 seconds. After one more second the next must give 3; adding the
    // whole visit again would give 2 + 3 = 5. Leaving straight afterwards, with no time passed,
    // adds nothing.
    LevelFixture level;
    level.Load(4);
    level.harness.Step(20, 0.1f);
    level.world.NotifyApplicationQuit();
    EXPECT_NEAR(level.store.GetFloat(PerLevel(key::LevelTime, 4)), 2.0f, 1e-3f);
    level.world.ResumeAfterQuit();
    level.harness.Step(10, 0.1f);
    level.world.NotifyApplicationQuit();
    EXPECT_NEAR(level.store.GetFloat(PerLevel(key::LevelTime, 4)), 3.0f, 1e-3f);
    level.Controller().YesMainMenu();
    EXPECT_NEAR(level.store.GetFloat(PerLevel(key::LevelTime, 4)), 3.0f, 1e-3f);
}

// The browser's Back closes what Esc closes, and where Esc would open the side menu or do nothing
// (the end panel), it leaves the level for the main menu.
TEST(LevelController, BrowserBackClosesThePanelOnTopOrLeavesForTheMainMenu) {
    // A sceneAfter of 2 means the level goes on, and 0 that it was left for the main menu. Cases
    // that leave must keep hiddenAfter empty: the main scene has none of the level's panels, and
    // Named would find nothing to dereference.
    const struct {
        const char* opened;
        void (*open)(LevelController&);
        int sceneAfter;
        std::vector<const char*> hiddenAfter;
    } cases[] = {
        {"nothing", [](LevelController&) {}, 0, {}},
        {"side menu", [](LevelController& c) { c.OpenMenu(); }, 2, {"Menu"}},
        {"restart dialog", [](LevelController& c) { c.SetRestart(); }, 2, {"Restart"}},
        {"end panel", [](LevelController& c) { c.SetEndLevel(); }, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened);
        LevelFixture level;
        level.Load(2); // not the last level, whose end panel has the end of the game over it
        c.open(level.Controller());
        level.harness.Step(15);
        level.Controller().CloseTopPanelOrLeave();
        // Long enough for either outcome, the delayed hiding of a panel or the change to the main
        // scene.
        level.harness.Step(30);
        EXPECT_EQ(level.world.SceneBuildIndex(), c.sceneAfter);
        for (const char* name : c.hiddenAfter)
            EXPECT_FALSE(level.Named(name).ActiveSelf()) << name;
    }
}

} // namespace
