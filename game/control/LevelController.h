#pragma once
// The level controller on the main camera of every level scene: prepares the level's panels and
// title, counts the attempt, times the visit, tests for completion, stores the result of the
// first completion and leads on to the next level, a restart or the main menu; it slides the side
// menu in and out and closes the top panel on a back request. The hints (LevelHints) and the view
// turns (ViewTurns) are components of their own beside it.
//
// The level number N is the scene's build index. Time, attempts and hints grow only until the
// level's first completion and are only shown from then on.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "game/control/CompletionTest.h"
#include "game/control/LevelEvents.h"
#include "game/control/PanelStack.h"
#include "game/control/ResultTime.h"
#include "game/presentation/BeamPulse.h"

namespace game {

class LevelController : public LevelEvents {
public:
    static constexpr std::string_view kTypeName = "LevelController";
    // The drag mover beside the controller, found by its type name so that the controller needs
    // nothing of it but its enabled flag.
    static constexpr std::string_view kMoverTypeName = "PieceMover";

    CompletionTest completion;
    engine::Handle<engine::SceneObject> leaveDialog; // asks before leaving for the main menu
    engine::Handle<engine::SceneObject> restartDialog;
    engine::Handle<engine::SceneObject> freeHintOffer; // the hints' offer, a panel of the stack
    engine::Handle<engine::SceneObject> endPanel;
    engine::Handle<engine::SceneObject> sideMenu;
    engine::Handle<engine::SceneObject> sideMenuOpener;
    engine::Handle<engine::SceneObject> loadingOverlay;
    float visitTime = 0.0f; // seconds since the level scene started
    // The end panel's result texts.
    engine::Handle<engine::Text> timeText;
    engine::Handle<engine::Text> attemptsText;
    engine::Handle<engine::Text> hintsText;
    ResultTime shownTime;                             // the stored time as the end panel shows it
    engine::Handle<engine::SceneObject> gameEndPanel; // shown after the last level
    // Hidden on the last level, whose end panel comes with the end-of-game panel instead.
    engine::Handle<engine::SceneObject> nextLevelButton;
    engine::Handle<engine::Light> mainLight;
    std::vector<glm::vec4> lightColours; // one is picked for the main light

    static void Describe(engine::TypeBuilder<LevelController>& type) {
        type.Field("endPanel", &LevelController::endPanel)
            .Field("mainLight", &LevelController::mainLight)
            .Field("lightColours", &LevelController::lightColours)
            .Operation("TestCompletion", &LevelController::TestCompletion)
            .Operation("SetEndLevel", &LevelController::SetEndLevel)
            .Operation("SetRestart", &LevelController::SetRestart)
            .Operation("NoRestart", &LevelController::NoRestart)
            .Operation("YesRestart", &LevelController::YesRestart)
            .Operation("SetMainMenu", &LevelController::SetMainMenu)
            .Operation("NoMainMenu", &LevelController::NoMainMenu)
            .Operation("YesMainMenu", &LevelController::YesMainMenu)
            .Operation("NextLevel", &LevelController::NextLevel)
            .Operation("CloseEndGame", &LevelController::CloseEndGame)
            .Operation("OpenMenu", &LevelController::OpenMenu)
            .Operation("CloseMenu", &LevelController::CloseMenu)
            .Operation("CloseLearn", &LevelController::CloseLearn)
            .Operation("PopIn", &LevelController::PopIn)
            .Operation("PopOut", &LevelController::PopOut);
    }

    // Plays the event's clip from the sound bank beside the controller.
    void PlaySound(LevelSound sound) override;
    void TestCompletion() override;
    void IndicatorPainted(const engine::SpriteRenderer& indicator, std::uint32_t& place) override {
        completion.Painted(indicator, place);
    }
    void TestCompletionAfterPainting() override;
    bool EndPanelShown() const override { return endPanel && endPanel->ActiveSelf(); }
    // A hint was shown in this visit: its solve earns no star.
    void HintTaken() { hintTaken_ = true; }
    void MovesStand(int moves, int par) override {
        moves_ = moves;
        par_ = par;
    }

    void SetEndLevel();
    void SetRestart();
    void NoRestart();
    void YesRestart();
    void SetMainMenu();
    void NoMainMenu();
    void YesMainMenu();
    void NextLevel();
    void CloseEndGame();
    void OpenMenu();
    void CloseMenu();
    // The browser's Back: the top panel closes as on Esc; with no panel to close, the level is
    // left for the main menu, so that Back never strands the player on a board.
    void CloseTopPanelOrLeave();
    void CloseLearn(engine::Handle<engine::SceneObject> panel);
    void PopIn(engine::Handle<engine::SceneObject> panel);
    void PopOut(engine::Handle<engine::SceneObject> panel);

protected:
    void OnCreate() override;
    void OnStep() override;
    void OnApplicationQuit() override;

private:
    // The beams pulse before the finish control shows; with effects off it shows at once.
    float FinishDelay() const;
    void ShowSolvedPulse();
    engine::Routine HideMenuLater();
    // The back request (Esc): the top panel closes; with none shown, the side menu opens.
    void CloseTopPanel();
    void ShowResult();
    // The moves of the visit against par: the best moves kept, a star for a first solve in par.
    void StoreMoves(bool firstSolve);
    // Adds this visit's time to the level's stored time while the level is not completed.
    void StoreTime();
    bool Completed() const;
    bool IsLastLevel() const;
    void LoadScene(int buildIndex);

    PanelStack panels_;
    BeamPulse solvedPulse_;
    int levelNumber_ = 0;
    std::optional<std::chrono::year_month_day> daily_; // the day of the Daily played, if it is one
    std::string completedKey_;
    std::string timeKey_;
    std::string attemptsKey_;
    std::string hintsKey_;
    bool hintTaken_ = false; // in this visit
    int moves_ = 0;
    int par_ = 0;
};

} // namespace game
