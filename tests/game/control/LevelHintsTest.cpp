/*
 * Runs a level's hints and view turns against a small scene built in code, with a fake video
 * service. Each test makes a HintsFixture, which registers the fake, then calls Load, which fills
 * the store, requests the scene and steps once so that the components start. After that the tests
 * call the components directly, step frames where something is animated, and read the results back
 * from the store, the texts, the buttons and the camera. Nothing in the scene may be looked up
 * before Load.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/EulerAngles.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/control/LevelController.h"
#include "game/control/LevelHints.h"
#include "game/control/ViewTurns.h"
#include "game/menu/NotLoadedVideo.h"
#include "game/world/StoreKeys.h"
#include "tests/support/LanguageOverride.h"
#include "tests/support/SceneHarness.h"

namespace {

using engine::SceneObject;
using game::LevelController;
using game::LevelHints;
using game::ViewTurns;
namespace key = game::key;

constexpr int kLevel = 2;

// Answers "loaded" as told and records what the level asked of it.
class FakeVideo : public engine::RewardedVideoService {
public:
    bool loaded = false;
    int shows = 0;
    int initialisations = 0;
    int permissionChecksOff = 0;
    engine::Handle<engine::Component> listener;

    bool IsLoaded() const override { return loaded; }
    // Counts the call and reports nothing back to the listener, so a hint gained in a test comes
    // from the accepting call alone.
    void Show() override { ++shows; }
    void DisableLocationPermissionCheck() override { ++permissionChecksOff; }
    void Initialize(std::string_view) override { ++initialisations; }
    void SetListener(engine::Handle<engine::Component> l) override { listener = l; }
};

// The level scene's objects that hints and view turns use, built in code.
void BuildLevel(engine::World& world, int markers) {
    SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition(ViewTurns::kViewpoints[0].position);
    camera.SetLocalEulerAngles(ViewTurns::kViewpoints[0].rotation);
    camera.AddComponent<LevelController>();
    camera.AddComponent<LevelHints>();
    camera.AddComponent<ViewTurns>();
    for (const char* name : {"Right", "Left"})
        world.CreateObject(name).AddComponent<engine::Button>();
    SceneObject& menu = world.CreateObject("Menu");
    // Six items, because MenuBalanceText reads the one at index 5; the QuickHints pair below
    // serves BalanceText at index 1 in the same way.
    for (int i = 0; i < 6; ++i)
        world.CreateObject("item", &menu).AddComponent<engine::Text>();
    SceneObject& quick = world.CreateObject("QuickHints");
    for (int i = 0; i < 2; ++i)
        world.CreateObject("item", &quick).AddComponent<engine::Text>();
    // The offer: shade, body; the body's fourth child is the accept button with its label.
    SceneObject& help = world.CreateObject("Help");
    world.CreateObject("Shade", &help);
    SceneObject& body = world.CreateObject("Body", &help);
    for (int i = 0; i < 3; ++i)
        world.CreateObject("item", &body);
    SceneObject& accept = world.CreateObject("Accept", &body);
    // Starts switched off, so the case with a loaded video proves that opening the offer switches
    // it on.
    accept.AddComponent<engine::Button>().interactable = false;
    world.CreateObject("Label", &accept).AddComponent<engine::Text>();
    for (int i = 0; i < markers; ++i)
        world.CreateObject("marker" + std::to_string(i)).SetTag("quest");
}

struct HintsFixture {
    support::SceneHarness harness;
    engine::World& world = harness.world;
    engine::KeyValueStore& store = world.Store();
    FakeVideo video;
    const std::string hintsKey = key::PerLevel(key::LevelHints, kLevel);

    // Registered in the constructor, before Load builds a scene, since the level already turns to
    // the video service while it starts.
    HintsFixture() { world.SetService<engine::RewardedVideoService>(&video); }
    // The store is filled ahead of the request, because the level shows the balance as soon as it
    // starts: after Load(7) the texts already read 7. The single step lets the requested scene be
    // built and started.
    void Load(int balance, int markers = 3, bool completed = false) {
        store.SetInt(key::HintBalance, balance);
        if (completed) store.SetString(key::PerLevel(key::LevelCompleted, kLevel), game::stored::Yes);
        world.RequestScene({"Level", kLevel, [markers](engine::World& w) { BuildLevel(w, markers); }}, false);
        harness.Step();
    }
    LevelHints& Hints() const { return *world.FindWithTag("MainCamera")->GetComponent<LevelHints>(); }
    ViewTurns& Turns() const { return *world.FindWithTag("MainCamera")->GetComponent<ViewTurns>(); }
    // Gives the first object of that name; the check on found keeps later namesakes from replacing
    // it. Inactive objects have to be visited too, as the tests look up a closed Help. An absent
    // name would dereference null.
    SceneObject& Named(const char* name) const {
        SceneObject* found = nullptr;
        world.ForEachObject([&](SceneObject& o) {
            if (!found && o.GetName() == name) found = &o;
        });
        return *found;
    }
    std::string BalanceText() const {
        return Named("QuickHints").Child(1).GetComponent<engine::Text>()->text;
    }
    std::string MenuBalanceText() const { return Named("Menu").Child(5).GetComponent<engine::Text>()->text; }
    engine::Button& Accept() const { return *Named("Accept").GetComponent<engine::Button>(); }
    glm::vec4 AcceptLabel() const { return Named("Label").GetComponent<engine::Text>()->color; }
};

TEST(LevelHints, AnEmptyBalanceOpensTheOfferWhoseAcceptButtonFollowsTheVideo) {
    struct Case {
        bool loaded;
        glm::vec4 label;
    };
    for (const Case& c : {Case{true, game::kWatchReady}, Case{false, {0.5f, 0.5f, 0.5f, 1.0f}}}) {
        SCOPED_TRACE(c.loaded);
        HintsFixture level;
        level.video.loaded = c.loaded;
        level.Load(0);
        level.Hints().Offer();
        EXPECT_TRUE(level.Named("Help").ActiveSelf());
        EXPECT_EQ(level.Accept().interactable, c.loaded);
        EXPECT_EQ(level.AcceptLabel(), c.label);
        EXPECT_EQ(level.Hints().hiddenMarkers.size(), 3u);
        EXPECT_EQ(level.store.GetInt(level.hintsKey), 0);
        EXPECT_EQ(level.store.GetInt(key::HintBalance), 0);
    }
}

TEST(LevelHints, WithNoMarkersLeftAHintCostsNothing) {
    HintsFixture level;
    level.Load(3, 0);
    level.Hints().Offer();
    EXPECT_EQ(level.store.GetInt(key::HintBalance), 3);
    EXPECT_EQ(level.store.GetInt(level.hintsKey), 0);
    EXPECT_FALSE(level.Named("Help").ActiveSelf());
}

TEST(LevelHints, TheLastMarkerComesLastAndAnEmptyBalanceThenOffersAVideo) {
    // Which of marker0 and marker1 comes first is left to chance, so a dozen seeds are tried; the
    // checks below hold for either pick.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        support::LanguageOverride language("fr_FR.UTF-8");
        HintsFixture level;
        level.world.GetRandom().Seed(seed);
        level.Load(1);
        LevelHints& hints = level.Hints();
        hints.Offer();
        EXPECT_FALSE(level.Named("marker2").ActiveSelf());
        EXPECT_NE(level.Named("marker0").ActiveSelf(), level.Named("marker1").ActiveSelf());
        EXPECT_EQ(hints.hiddenMarkers.size(), 2u);
        EXPECT_EQ(level.store.GetInt(key::HintBalance), 0);
        EXPECT_EQ(level.store.GetInt(level.hintsKey), 1);
        EXPECT_EQ(level.BalanceText(), "Conseils restants: 0");
        EXPECT_EQ(level.MenuBalanceText(), "Conseils restants: 0");
        // The balance went from 1 to 0 with the first hint, so this call opens the offer and
        // leaves both remaining markers hidden.
        hints.Offer();
        EXPECT_TRUE(level.Named("Help").ActiveSelf());
        EXPECT_EQ(hints.hiddenMarkers.size(), 2u);

        // With a balance again, the other early marker comes before the last one.
        level.store.SetInt(key::HintBalance, 5);
        // The 5 was written straight to the store, so this call has to read the balance there
        // afresh and not rely on the 0 it left behind.
        hints.Offer();
        EXPECT_TRUE(level.Named("marker0").ActiveSelf() && level.Named("marker1").ActiveSelf());
        EXPECT_FALSE(level.Named("marker2").ActiveSelf());
        hints.Offer();
        EXPECT_TRUE(level.Named("marker2").ActiveSelf());
    }
}

TEST(LevelHints, AcceptingTheOfferShowsAVideoAndGivesAHintAtOnce) {
    for (bool completed : {false, true}) {
        SCOPED_TRACE(completed);
        HintsFixture level;
        level.video.loaded = true;
        level.Load(0, 3, completed);
        LevelHints& hints = level.Hints();
        hints.Offer();
        // Accepting raises the balance from 0 to 1 and, in an unfinished level, the level's hint
        // count from 0 to 1 as well. The Offer further down spends that hint, which brings the
        // balance back to 0 and the count to 2; in a completed level the count stays at 0
        // throughout.
        hints.AcceptFreeHint();
        EXPECT_EQ(level.video.shows, 1);
        EXPECT_EQ(level.store.GetInt(key::HintBalance), 1);
        EXPECT_EQ(level.store.GetInt(level.hintsKey), completed ? 0 : 1);
        EXPECT_EQ(level.BalanceText(), "Left hints: 1");
        level.harness.Step(12); // the offer pops out
        EXPECT_FALSE(level.Named("Help").ActiveSelf());
        // Spending it counts once more in an unfinished level only.
        hints.Offer();
        EXPECT_EQ(level.store.GetInt(level.hintsKey), completed ? 0 : 2);
        EXPECT_EQ(level.store.GetInt(key::HintBalance), 0);
    }
}

TEST(LevelHints, DecliningTheOfferClosesIt) {
    HintsFixture level;
    level.Load(0);
    level.Hints().Offer();
    level.Hints().DeclineFreeHint();
    level.harness.Step(12);
    EXPECT_FALSE(level.Named("Help").ActiveSelf());
    EXPECT_EQ(level.store.GetInt(key::HintBalance), 0);
}

TEST(LevelHints, ALevelPreparesTheVideoOnlyUpToABalanceOfFifteen) {
    struct Case {
        int balance;
        bool loaded;
        int initialisations;
    };
    // The limit is inclusive: 15 still prepares a video and 16 does not. With a balance of 3 the
    // preparation is skipped for another reason, a video being loaded already.
    for (const Case& c : {Case{15, false, 1}, Case{16, false, 0}, Case{0, false, 1}, Case{3, true, 0}}) {
        SCOPED_TRACE(c.balance);
        HintsFixture level;
        level.video.loaded = c.loaded;
        level.Load(c.balance);
        EXPECT_EQ(level.video.initialisations, c.initialisations);
        EXPECT_EQ(level.video.permissionChecksOff, c.initialisations);
        EXPECT_EQ(level.video.listener.Get(), c.initialisations ? &level.Hints() : nullptr);
    }
}

TEST(LevelHints, TheBalanceTextSpeaksTheDeviceLanguage) {
    struct Case {
        const char* locale;
        const char* text;
    };
    // Japanese has no wording of its own and gets the English one, which makes it the case for a
    // language without a translation.
    for (const Case& c :
         {Case{"ru_RU.UTF-8", "Осталось подсказок: 7"}, Case{"es_ES.UTF-8", "Consejos restantes: 7"},
          Case{"it_IT.UTF-8", "Suggerimenti rimanenti: 7"}, Case{"pt_BR.UTF-8", "Dicas restantes: 7"},
          Case{"de_DE.UTF-8", "Restliche tipps: 7"}, Case{"fr_FR.UTF-8", "Conseils restants: 7"},
          Case{"ja_JP.UTF-8", "Left hints: 7"}}) {
        support::LanguageOverride language(c.locale);
        HintsFixture level;
        level.Load(7);
        EXPECT_EQ(level.BalanceText(), c.text) << c.locale;
        EXPECT_EQ(level.MenuBalanceText(), c.text) << c.locale;
    }
}

// [SECTION] View turns

void ExpectAtViewpoint(const SceneObject& camera, int viewpoint) {
    const ViewTurns::Viewpoint& expected = ViewTurns::kViewpoints[viewpoint];
    const glm::vec3 at = camera.LocalPosition();
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(at[i], expected.position[i], 1e-3f) << "viewpoint " << viewpoint;
    // A quaternion and its negative are the same rotation, and yaws a full turn apart, such as 0
    // and -360, give opposite signs. Taking the absolute dot product accepts both; a limit of 1e-5
    // allows about half a degree.
    const glm::quat want = engine::QuatFromEuler(expected.rotation);
    EXPECT_NEAR(std::abs(glm::dot(camera.LocalRotation(), want)), 1.0f, 1e-5f) << "viewpoint " << viewpoint;
}

struct TurnCase {
    const char* name;
    std::vector<bool> forward; // each turn, forward or back
    // The viewpoint expected after each turn, starting from 0; needs as many entries as forward. A
    // first step back wraps from 0 to 3.
    std::vector<int> viewpoints;
};

TEST(LevelViewTurns, EachTurnGoesToTheNextViewpointAndBothButtonsWaitForIt) {
    const TurnCase cases[] = {
        {"four forward", {true, true, true, true}, {1, 2, 3, 0}},
        {"four back", {false, false, false, false}, {3, 2, 1, 0}},
        {"forward then back", {true, false}, {1, 0}},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        HintsFixture level;
        level.Load(20, 0);
        ViewTurns& turns = level.Turns();
        SceneObject& camera = turns.Owner();
        engine::Button& right = *level.Named("Right").GetComponent<engine::Button>();
        engine::Button& left = *level.Named("Left").GetComponent<engine::Button>();
        for (std::size_t i = 0; i < c.forward.size(); ++i) {
            if (c.forward[i])
                turns.TurnForward(nullptr);
            else
                turns.TurnBack(nullptr);
            EXPECT_EQ(turns.viewpoint, c.viewpoints[i]);
            EXPECT_FALSE(right.interactable);
            EXPECT_FALSE(left.interactable);
            // A turn lasts one second, 60 frames. After 59 both buttons must still be locked, and
            // the two further steps make 61, one frame past the end.
            level.harness.Step(59);
            EXPECT_FALSE(right.interactable || left.interactable) << "before the second is over";
            level.harness.Step(2);
            EXPECT_TRUE(right.interactable && left.interactable);
            ExpectAtViewpoint(camera, c.viewpoints[i]);
        }
    }
}

TEST(LevelViewTurns, TheTurnsPastTheSeamAreQuarterTurns) {
    // 2 -> 3 forward (-270 to -360) and 3 -> 0 forward (0 to -90): halfway is 45 degrees on.
    HintsFixture level;
    level.Load(20, 0);
    ViewTurns& turns = level.Turns();
    SceneObject& camera = turns.Owner();
    turns.TurnForward(nullptr);
    // Seventy frames outlast the 60 of a turn, so the next one starts from rest; two turns bring
    // the camera from viewpoint 0 to 2.
    level.harness.Step(70);
    turns.TurnForward(nullptr);
    level.harness.Step(70);
    for (int from : {2, 3}) {
        turns.TurnForward(nullptr);
        level.harness.Step(30);
        // From viewpoint 2 the yaw halfway is -270 - 45 = -315. Turning the long way, from -270 up
        // to 0, would pass -135 at this moment and fail the check.
        const float halfway = ViewTurns::kViewpoints[from].rotation.y - 45.0f;
        const glm::quat want = engine::QuatFromEuler({57.651f, halfway, 0.0f});
        // The limit is looser than at rest: 1e-3 allows about 5 degrees, while one frame of an
        // even quarter turn covers 1.5, so being a frame early or late does not matter.
        EXPECT_NEAR(std::abs(glm::dot(camera.LocalRotation(), want)), 1.0f, 1e-3f) << "from " << from;
        level.harness.Step(40);
        ExpectAtViewpoint(camera, (from + 1) % 4);
    }
}

} // namespace
