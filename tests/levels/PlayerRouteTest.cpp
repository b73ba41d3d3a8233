// The route a new player walks, from an empty data folder, through the real pointer on the real
// controls of the shipped scenes: start-up, consent, main menu, options, the first level, back to
// the menu, quit; then a second run on the same folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include "app/Application.h"
#include "app/Identity.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/control/LevelController.h"
#include "game/level/Autoplay.h"
#include "game/menu/MechanicCards.h"
#include "tests/support/LanguageOverride.h"
#include "tests/support/StoreDump.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Walker.h"

namespace {

namespace fs = std::filesystem;

// Level files come from the source tree's own content folder, so the expected solutions read here
// are those of the checkout being built.
const fs::path kContent = fs::path(PRISM_SOURCE_DIR) / "content";
using support::PressWhenShown;
using support::Step;
using support::Then;
using support::Walker;

game::LevelDescription ReadLevel(const std::string& file) {
    std::ifstream in(kContent / "levels" / file);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    return *game::ParseLevel(text.str(), file, errors);
}

game::LevelDescription FirstLevel() {
    return ReadLevel("01-first-light.level");
}

// Plays one whole run of the game on the folder `data` and returns its exit code. The steps go to
// a walker made once the world exists; `failed` comes back empty only if the walk reached its end
// with nothing amiss. The walker belongs to the caller's pointer so that its steps' results can be
// judged here, but it is null again on return, which lets a second run use the same pointer.
int RunGame(const fs::path& data, std::vector<Step> steps, std::unique_ptr<Walker>& walker,
            std::string& failed) {
    app::Options options;
    options.headless = true;
    // 10800 frames bound the run, so a step whose control never appears ends in the message below
    // instead of waiting without end.
    options.frames = 60 * 180;
    options.dataDir = data.string();
    app::Application application(options);
    // The callback holds references to this function's parameters and moves the steps out, so it
    // serves for a single start, inside the Run call below.
    application.onStart = [&](engine::World& world, engine::InputSystem& input) {
        walker = std::make_unique<Walker>(world, input, std::move(steps));
    };
    const int code = application.Run();
    // Read while the walker still lives. A null walker, when the start callback was never called,
    // counts as an unfinished walk too.
    failed = walker && walker->Finished() ? walker->failed : "the walk did not reach its end";
    walker.reset(); // before the world it steps in
    return code;
}

// The volumes of the sources that play: the music player's one, once music started.
std::string PlayingVolumes(const engine::World& world) {
    // Volumes are joined by spaces with the six decimals of std::to_string: a muted source that
    // still plays gives "0.000000", nothing playing gives "", and two sources at full volume give
    // "1.000000 1.000000". Comparing with a single number therefore also checks that exactly one
    // source plays.
    std::string volumes;
    world.ForEachObject([&](engine::SceneObject& object) {
        if (const auto* source = object.GetComponent<engine::AudioSource>(); source && source->IsPlaying())
            volumes += (volumes.empty() ? "" : " ") + std::to_string(source->volume);
    });
    return volumes;
}

TEST(PlayerRoute, ANewPlayerWalksFromConsentThroughTheFirstLevelAndBackOnTheNextRun) {
    // The texts compared below are English, so the override has to stay in force over both runs.
    support::LanguageOverride english("en");
    TempFolder data;
    std::unique_ptr<Walker> walker;
    // The steps write what they see into these locals by reference, and the checks follow after
    // the run, when the scenes are gone.
    std::map<std::string, std::string> seen;
    std::optional<bool> solved;
    std::string failed;
    const std::vector<Step> firstRun = {
        // The privacy policy the game ships, in its own panel, before the answer.
        PressWhenShown("GDPR", "OpenPrivacyPolicy"),
        Then([&](Walker& w) { seen["consent's policy"] = w.TextOf("PrivacyText"); }),
        PressWhenShown("GDPR", "Close"),
        PressWhenShown("GDPR", "Accept"),
        PressWhenShown("GDPR", "Close"),
        [&](Walker& w) {
            // A step that returns false is not done yet and is tried again; here it waits until
            // the answered consent has led to the menu.
            if (!w.InScene("Main")) return false;
            seen["balance"] = w.TextOf("FreeHintBalance");
            return true;
        },
        PressWhenShown("Main", "OpenOptions"),
        PressWhenShown("Main", "OpenPrivacyPolicy"),
        Then([&](Walker& w) { seen["options' policy"] = w.TextOf("PrivacyText"); }),
        PressWhenShown("Main", "Close"),
        PressWhenShown("Main", "OptionMusic"),
        Then([&](Walker& w) { seen["music volume"] = PlayingVolumes(w.world); }),
        PressWhenShown("Main", "CloseOptions"),
        PressWhenShown("Main", "Play"),
        [&](Walker& w) {
            // Waiting for the index alone is not enough: with a scene still requested, the world
            // is about to change under the autoplay. The autoplay then solves the level and leaves
            // by the named control, and the next step waits for the menu.
            if (w.world.SceneBuildIndex() != 1 || w.world.SceneRequested()) return false;
            w.autoplay = std::make_unique<game::Autoplay>(w.world, w.input, FirstLevel(), 1, "YesMainMenu");
            return true;
        },
        [&](Walker& w) {
            if (!w.InScene("Main")) return false;
            // Copied out now because the walker is gone by the time the checks run.
            solved = w.levelSolved;
            return true;
        },
        // Back from a level, the switch acts on the music that survived the level.
        PressWhenShown("Main", "OpenOptions"),
        PressWhenShown("Main", "OptionMusic"),
        Then([&](Walker& w) { seen["music after the level, on"] = PlayingVolumes(w.world); }),
        PressWhenShown("Main", "OptionMusic"),
        Then([&](Walker& w) { seen["music after the level, off"] = PlayingVolumes(w.world); }),
        PressWhenShown("Main", "CloseOptions"),
        PressWhenShown("Main", "SelectLevel"),
        [&](Walker& w) {
            engine::SceneObject* tile = w.world.Find("level_1");
            if (!tile) return false;
            // The state text is found by its position among the tile's children, so reordering
            // them in the tile breaks this reading.
            seen["tile state"] = tile->Child(8).GetComponent<engine::Text>()->text;
            seen["tile 2 button"] = w.world.Find("level_2")->GetComponent<engine::Button>()->interactable
                                        ? "enabled"
                                        : "disabled";
            seen["attempts"] = w.TextOf("AllAttemptsValue");
            seen["hints"] = w.TextOf("AllHintsValue");
            seen["time"] = w.TextOf("AllTimeValue");
            // The press decides whether the step is done; on another try the values above are
            // simply read again.
            return w.Press("CloseSelectLevel");
        },
        PressWhenShown("Main", "Exit"),
        PressWhenShown("Main", "ExitYes"),
    };
    EXPECT_EQ(RunGame(data.Path(), firstRun, walker, failed), 0);
    EXPECT_EQ(failed, "");
    EXPECT_EQ(seen["balance"], "Left hints: 5");
    // A position of 0 means the shown text begins with these words, so an empty panel fails as
    // well.
    for (const char* shown : {"consent's policy", "options' policy"})
        EXPECT_EQ(seen[shown].find("Prism Relay collects no personal data"), 0u)
            << shown << ": " << seen[shown];
    // The switch is pressed three times in the walk: off before the level, on after it, off again.
    // The music keeps playing at volume 0 in between, and the run ends with it off, which the
    // store and the second run's toggle must both show.
    EXPECT_EQ(seen["music volume"], "0.000000");
    EXPECT_EQ(seen["music after the level, on"], "1.000000");
    EXPECT_EQ(seen["music after the level, off"], "0.000000");
    // An optional never set differs from true, so this also fails if the walk did not come back
    // from the level.
    EXPECT_EQ(solved, true);
    EXPECT_EQ(seen["tile state"], "Completed");
    EXPECT_EQ(seen["tile 2 button"], "enabled");
    EXPECT_EQ(seen["attempts"], "1");
    EXPECT_EQ(seen["hints"], "0");
    // The time played is not fixed, so only the unit in its text is checked.
    EXPECT_NE(seen["time"].find("s"), std::string::npos) << seen["time"];

    std::map<std::string, std::string> store = support::StoreDump(data.Path());
    // The stored time varies too: it need only be positive, and is then taken out so that the rest
    // can be compared exactly. A missing key gives an empty text, on which std::stof throws and
    // the test fails.
    EXPECT_GT(std::stof(store["time_1"]), 0.0f);
    store.erase("time_1");
    // The moves and star keys beside the progress keys: level 1 solved in its par of one move, with no hint.
    EXPECT_EQ(store["best_moves_1"], "1");
    EXPECT_EQ(store["star_1"], "1");
    store.erase("best_moves_1");
    store.erase("star_1");
    // The whole remaining store is compared, so a key added to or dropped from a new player's
    // first run shows up here. "Level" is still 1 though level 1 is solved, and "Question" matches
    // the five hints shown in the menu, none being spent.
    const std::map<std::string, std::string> afterFirstRun = {
        {"Level", "1"},   {"Music", "0"},     {"MusicStr", "no"},   {"Question", "5"},
        {"Ready", "yes"}, {"Sound", "1"},     {"SoundStr", "yes"},  {"count_1", "1"},
        {"isSound", ""},  {"level_1", "yes"}, {"result_gdpr", "1"}, {"result_gdpr_sdk", "1"},
    };
    EXPECT_EQ(store, afterFirstRun);

    // Stays empty if the toggle is not found, which then fails the comparison with false.
    std::optional<bool> musicOn;
    const std::vector<Step> secondRun = {
        PressWhenShown("Main", "OpenOptions"),
        Then([&](Walker& w) {
            if (const engine::SceneObject* toggle = w.world.Find("ToggleMusic"))
                musicOn = toggle->GetComponent<engine::Toggle>()->isOn;
        }),
        PressWhenShown("Main", "CloseOptions"),
        PressWhenShown("Main", "Play"),
        [&](Walker& w) {
            // With level 1 completed, Play opens level 2. The run quits there unsolved, yet the
            // checks below expect "Level" 2 and one count for it: entering is enough for both.
            if (w.world.SceneBuildIndex() != 2 || w.world.SceneRequested()) return false;
            w.world.RequestQuit();
            return true;
        },
    };
    EXPECT_EQ(RunGame(data.Path(), secondRun, walker, failed), 0);
    EXPECT_EQ(failed, "");
    EXPECT_EQ(musicOn, false) << "the shown switch";
    store = support::StoreDump(data.Path());
    EXPECT_EQ(store["Level"], "2");
    EXPECT_EQ(store["count_2"], "1");
    EXPECT_EQ(store["MusicStr"], "no");
    EXPECT_EQ(store["result_gdpr"], "1");
}

// A new player's first levels: each card that a level brings shows over its board as it opens and
// is dismissed by a tap on it, before the level is played; the level without a new mechanic opens
// on its board, and the side menu's "How to play" pages through the cards met.
TEST(PlayerRoute, ANewPlayerMeetsEachCardOnItsLevelBeforePlaying) {
    support::LanguageOverride english("en");
    TempFolder data;
    std::unique_ptr<Walker> walker;
    std::map<int, std::string> cardAt; // by level: the card shown as it opened, "" for none
    std::map<int, std::string> titleAt;
    std::vector<std::string> book;
    const char* files[] = {"01-first-light.level", "02-split.level", "03-two-colours.level",
                           "04-portal.level", "05-turn.level"};
    // Looked up afresh at each use, since a pointer kept from one level would not outlive the
    // change of scene.
    auto cards = [](Walker& w) {
        engine::SceneObject* camera = w.world.Find("Main Camera");
        return camera ? camera->GetComponent<game::MechanicCards>() : nullptr;
    };
    std::vector<Step> route = {
        PressWhenShown("GDPR", "Accept"),
        PressWhenShown("GDPR", "Close"),
        PressWhenShown("Main", "Play"),
    };
    // Each level adds two steps, one that looks at the card and taps it, one that plays. The
    // lambdas copy `level`, because they run long after the loop has ended.
    for (int level = 1; level <= 5; ++level) {
        route.push_back([&, level](Walker& w) {
            if (w.world.SceneBuildIndex() != level || w.world.SceneRequested()) return false;
            // A moment into the level, as a player would look.
            const engine::SceneObject* camera = w.world.Find("Main Camera");
            const auto* controller = camera ? camera->GetComponent<game::LevelController>() : nullptr;
            if (!controller || controller->visitTime < 0.3f) return false;
            titleAt[level] = w.TextOf("levelTitle");
            const game::MechanicCards* shown = cards(w);
            // An empty text means no card, as on level 3, and the step ends without a tap. A
            // missing component gives a text of its own, so it cannot pass for that case.
            cardAt[level] = shown ? std::string(shown->ShownMechanic()) : "<no cards>";
            // A tap on the card dismisses it; the board, still in its entrance, takes none.
            return cardAt[level].empty() || w.TapOn("CardsBody");
        });
        // Level 5 is opened but not played, so the menu steps that follow run over its board.
        if (level == 5) break;
        route.push_back([&, level](Walker& w) {
            // The tap has to have dismissed the card before the autoplay starts, or its input
            // would meet the card instead of the board.
            if (cards(w) && !cards(w)->ShownMechanic().empty()) return false;
            w.Play(std::make_unique<game::Autoplay>(w.world, w.input, ReadLevel(files[level - 1]), level));
            return true;
        });
    }
    route.push_back([](Walker& w) { return w.Press("OpenMenu"); });
    route.push_back([](Walker& w) { return w.Press("OpenHowToPlay"); });
    for (int page = 0; page < 4; ++page)
        route.push_back([&, page](Walker& w) {
            // The page is read before the press turns it; pages 0 to 2 go on to the next and page
            // 3 closes the book, giving four entries.
            book.emplace_back(cards(w) ? cards(w)->ShownMechanic() : "<no cards>");
            return page == 3 ? w.Press("CloseCards") : w.Press("NextCard");
        });
    route.push_back(Then([](Walker& w) { w.world.RequestQuit(); }));

    std::string failed;
    EXPECT_EQ(RunGame(data.Path(), route, walker, failed), 0);
    EXPECT_EQ(failed, "");
    EXPECT_EQ(cardAt,
              (std::map<int, std::string>{{1, "relay"}, {2, "split"}, {3, ""}, {4, "portal"}, {5, "turn"}}));
    EXPECT_EQ(titleAt[1], "First light");
    EXPECT_EQ(titleAt[5], "Quarter turn");
    EXPECT_EQ(book, (std::vector<std::string>{"relay", "split", "portal", "turn"}));
    std::map<std::string, std::string> store = support::StoreDump(data.Path());
    // A count of 1 shows that each level was solved on its first attempt, with no restart in
    // between.
    for (int level = 1; level <= 4; ++level) {
        EXPECT_EQ(store["level_" + std::to_string(level)], "yes") << level;
        EXPECT_EQ(store["count_" + std::to_string(level)], "1") << level;
    }
    EXPECT_EQ(store["Level"], "5");
    for (const char* mechanic : {"relay", "split", "portal", "turn"})
        EXPECT_EQ(store[std::string("card_") + mechanic], "1") << mechanic;
    // Asked with count, because operator[] would add the key. None of the five levels opened shows
    // that card, so it must not be marked as met.
    EXPECT_EQ(store.count("card_cover"), 0u);
}

} // namespace
