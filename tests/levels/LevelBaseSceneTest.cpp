// The level base scene as shipped, run with the real systems: the controller's wiring to the
// scene's objects and every control a player has to reach.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/run/Run.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/services/FullScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/control/LevelController.h"
#include "game/control/LevelHints.h"
#include "game/world/NumberedScenes.h"
#include "game/world/StoreKeys.h"
#include "tests/support/FinishDelay.h"
#include "tests/support/GameContext.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using game::key::PerLevel;
namespace key = game::key;

constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// Level 1 is the base scene with one target on it, set up the way the level loader stands a board
// on the base scene; level 2 is the bare base scene, so that level 1 has a next level.
constexpr const char* kBuildList = R"({"numbered": [
    {"name": "Main", "file": "scenes/Main.json"},
    {"name": "Level1", "file": "levels/OneTarget.board"},
    {"name": "Level2", "file": "scenes/LevelBase.json"}
]})";

// The game's context, and ".board" files that stand one grey target on the base scene.
struct BoardContext : support::GameContext {
    BoardContext() {
        Loaders().Register(".board", [](engine::ContentLoader& loader, std::string_view) {
            engine::PreparedContent base = loader.PrepareScene("scenes/LevelBase.json");
            if (!base.Ok()) return base;
            base.build = [standBase = base.build](engine::World& world) {
                standBase(world);
                SceneObject& target = world.CreateObject("end", world.Find("EndComp"));
                world.CreateObject("indicator", &target).AddComponent<engine::SpriteRenderer>().color = kGrey;
            };
            return base;
        });
    }
};

// One for every run of this file: making the shipped music takes a while. It outlives them all.
const BoardContext& SharedBoardContext() {
    static const BoardContext context;
    return context;
}

class BuildListScenes : public game::NumberedScenes {
public:
    explicit BuildListScenes(engine::SceneLibrary& library) : library_(library) {}
    int Count() const override { return library_.NumberedSceneCount(); }
    void Load(int buildIndex) const override { EXPECT_TRUE(library_.LoadByIndex(buildIndex).empty()); }

private:
    engine::SceneLibrary& library_;
};

// The shipped scenes, templates and materials under the build list above.
fs::path CopyContent(const TempFolder& folder) {
    const fs::path content = folder / "content";
    fs::create_directories(content / "levels");
    for (const char* part : {"scenes", "templates", "materials"})
        fs::copy(support::kShippedContent / part, content / part, fs::copy_options::recursive);
    WriteBytes(content / "levels" / "OneTarget.board", "");
    WriteBytes(content / "build.json", kBuildList);
    return content;
}

// A run of the game without a window.
// A window's full screen, so that the controls asking for it show.
struct WindowFullScreen : engine::FullScreen {
    void Toggle() override {}
};

class LevelRun : public engine::Run {
public:
    explicit LevelRun(engine::Screen size = {}) : engine::Run(size) {
        world.SetService<engine::FullScreen>(&fullScreen);
        world.SetService<game::NumberedScenes>(&scenes);
        EXPECT_TRUE(library.LoadBuildList().empty());
    }

    void Start(int buildIndex) {
        ASSERT_TRUE(library.LoadByIndex(buildIndex).empty());
        ASSERT_TRUE(StepUntil([&] { return world.SceneBuildIndex() == buildIndex; }, 5));
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            Step();
        return done();
    }

    game::LevelController& Controller() {
        return *engine::Camera::Main(world)->Owner().GetComponent<game::LevelController>();
    }

    engine::UiRectangle RectOf(const SceneObject& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenRect(screen);
    }
    // A tap at the middle of the object's rectangle, a frame down and a frame up.
    void Tap(const SceneObject& object) {
        engine::UiRectangle rect = RectOf(object);
        glm::vec2 middle = (rect.min + rect.max) * 0.5f;
        pointer.Press(middle);
        pointer.Release(middle);
        Step(2);
    }

    TempFolder folder;
    fs::path content = CopyContent(folder);
    WindowFullScreen fullScreen;
    engine::SceneLibrary& library = OpenContent(SharedBoardContext(), content);
    BuildListScenes scenes{library};
};

TEST(LevelBaseScene, CountsTheAttemptOffersTheFinishWhileSolvedAndLeadsToTheNextLevel) {
    LevelRun run;
    run.Start(1);
    run.Step(2);
    engine::KeyValueStore& store = run.world.Store();
    EXPECT_EQ(store.GetInt(PerLevel(key::LevelAttempts, 1)), 1);

    game::LevelController& controller = run.Controller();
    game::LevelHints& hints = *controller.Owner().GetComponent<game::LevelHints>();
    for (const auto* found :
         {&controller.leaveDialog, &controller.restartDialog, &controller.freeHintOffer, &controller.endPanel,
          &controller.sideMenu, &controller.sideMenuOpener, &controller.loadingOverlay,
          &controller.gameEndPanel, &hints.hintBalancePanel, &controller.completion.finishControl})
        ASSERT_TRUE(*found);
    ASSERT_TRUE(controller.timeText && controller.attemptsText && controller.hintsText &&
                controller.mainLight);
    // The side menu's sixth child and the hint panel's second child carry the hint balance.
    for (auto [holder, child] : {std::pair{controller.sideMenu.Get(), 5}, {hints.hintBalancePanel.Get(), 1}})
        EXPECT_FALSE(holder->Child(child).GetComponent<engine::Text>()->text.empty());
    ASSERT_EQ(controller.completion.indicators.size(), 1u);
    engine::SpriteRenderer& indicator = *controller.completion.indicators[0];
    SceneObject& next = *controller.completion.finishControl;
    EXPECT_FALSE(next.ActiveSelf()) << "the board is not solved yet";

    // The target calls the completion test when its beam arrives and lights its indicator white.
    indicator.color = glm::vec4(1.0f);
    controller.TestCompletion();
    run.Step(support::kFramesToFinish);
    EXPECT_TRUE(next.ActiveSelf());
    indicator.color = kGrey;
    run.Step();
    EXPECT_FALSE(next.ActiveSelf()) << "a target that went dark takes the finish away";
    indicator.color = glm::vec4(1.0f);
    controller.TestCompletion();
    run.Step(support::kFramesToFinish);
    ASSERT_TRUE(next.ActiveSelf());

    run.Tap(next);
    SceneObject& end = *controller.endPanel;
    EXPECT_TRUE(end.ActiveSelf());
    EXPECT_EQ(store.GetString(PerLevel(key::LevelCompleted, 1)), game::stored::Yes);
    EXPECT_EQ(controller.attemptsText->text, "1");
    run.Step(10); // the end panel's body has grown to full size

    run.Tap(*end.Child(1).FindChild("NextLevelButton"));
    EXPECT_TRUE(controller.loadingOverlay->ActiveSelf());
    ASSERT_TRUE(run.StepUntil([&] { return run.world.SceneBuildIndex() == 2; }, 5));
    run.Step();
    EXPECT_EQ(store.GetInt(PerLevel(key::LevelAttempts, 2)), 1);
}

// Every button bound to an operation under `root`, in scene order.
void BoundButtons(SceneObject& root, std::vector<SceneObject*>& into) {
    if (auto* button = root.GetComponent<engine::Button>(); button && button->onClick.target)
        into.push_back(&root);
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        BoundButtons(root.Child(i), into);
}

// On a landscape and a portrait screen each control of the HUD, the side menu and every panel
// lies on the screen, is tall enough for a thumb, and is the control that a tap on it reaches.
TEST(LevelBaseScene, EveryControlIsOnScreenAndReachable) {
    for (engine::Screen size : {engine::Screen{1280, 720}, engine::Screen{720, 1280}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        LevelRun run(size);
        run.Start(2);
        run.Step(2);
        game::LevelController& controller = run.Controller();
        controller.TestCompletion(); // a board without targets is solved at once
        run.Step(support::kFramesToFinish);

        const float pixelsPerUnit =
            controller.completion.finishControl->GetComponent<engine::RectTransform>()->PixelScale(size);
        auto expectReachable = [&](SceneObject& group) {
            std::vector<SceneObject*> buttons;
            BoundButtons(group, buttons);
            for (SceneObject* control : buttons) {
                SCOPED_TRACE(control->GetName());
                engine::UiRectangle rect = run.RectOf(*control);
                EXPECT_GE(rect.min.x, 0.0f);
                EXPECT_GE(rect.min.y, 0.0f);
                EXPECT_LE(rect.max.x, size.width);
                EXPECT_LE(rect.max.y, size.height);
                EXPECT_GE(rect.Size().y, 120.0f * pixelsPerUnit - 0.5f);
                // A disabled control (the offer's accept button without a video) takes no tap.
                if (control->GetComponent<engine::Button>()->interactable) {
                    EXPECT_EQ(run.ui.ControlAt((rect.min + rect.max) * 0.5f),
                              control->GetComponent<engine::Button>());
                }
            }
            return buttons.size();
        };

        EXPECT_EQ(expectReachable(*controller.sideMenuOpener) +
                      expectReachable(*controller.completion.finishControl),
                  2u);

        run.Tap(*controller.sideMenuOpener);
        run.Step(20);
        ASSERT_TRUE(controller.sideMenu->ActiveSelf());
        // Restart, main menu, "How to play", close and full screen.
        EXPECT_EQ(expectReachable(*controller.sideMenu), 5u);
        // The open side menu leaves the view turns and the hint pill clear.
        const engine::UiRectangle menuRect = run.RectOf(*controller.sideMenu);
        for (const char* clear : {"Left", "Right", "QuickHints"}) {
            const engine::UiRectangle rect = run.RectOf(*run.world.Find(clear));
            EXPECT_TRUE(rect.min.y >= menuRect.max.y || rect.max.y <= menuRect.min.y ||
                        rect.min.x >= menuRect.max.x || rect.max.x <= menuRect.min.x)
                << clear << " lies under the side menu";
        }
        SceneObject& menuClose = *controller.sideMenu->FindChild("MenuClose");
        const engine::UiRectangle menuCloseRect = run.RectOf(menuClose);

        for (SceneObject* panel :
             {controller.restartDialog.Get(), controller.leaveDialog.Get(), controller.freeHintOffer.Get(),
              controller.endPanel.Get(), controller.gameEndPanel.Get()}) {
            SCOPED_TRACE(panel->GetName());
            controller.PopIn(*panel);
            run.Step(10);
            EXPECT_GE(expectReachable(*panel), 1u);
            // The panel's shade keeps the controls under it from the player.
            EXPECT_NE(run.ui.ControlAt((menuCloseRect.min + menuCloseRect.max) * 0.5f),
                      menuClose.GetComponent<engine::Button>());
            controller.PopOut(*panel);
            run.Step(12);
            EXPECT_FALSE(panel->ActiveSelf());
        }
    }
}

} // namespace
