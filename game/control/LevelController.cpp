/*
 * Runs one level from creation to leaving: it counts the attempt, finds and hides the panels,
 * watches for the solved board, and stores time, moves and completion. OnCreate fixes the store
 * keys and handles that the later methods share. Painted indicators trigger the cheap completion
 * test, while OnStep repeats the full one as long as the board is solved. SetEndLevel writes the
 * result, and its order matters because the completed entry also decides whether time is still
 * counted. Leaving goes through LoadScene, after which the scene still runs long enough to store
 * its time.
 */
#include "game/control/LevelController.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/services/Analytics.h"
#include "game/control/ResultTime.h"
#include "game/control/SoundBank.h"
#include "game/menu/FixedTexts.h"
#include "game/menu/LanguageChoice.h"
#include "game/menu/MechanicCards.h"
#include "game/presentation/PanelAnimation.h"
#include "game/world/Effects.h"
#include "game/world/GeneratedPlay.h"
#include "game/world/ListPick.h"
#include "game/world/NumberedScenes.h"
#include "game/world/StoreKeys.h"

namespace game {

namespace {

constexpr glm::vec2 kMenuPlace{-220.0f, -24.0f};
constexpr glm::vec2 kOpenPlace{14.0f, -82.0f};
// The same x as kMenuPlace, so a slide ends where creation placed the menu.
constexpr float kMenuOpenX = -220.0f;
constexpr float kMenuClosedX = -500.0f;
constexpr float kMenuSlideTime = 0.2f;
constexpr float kMenuHideDelay = 0.25f;

// An anchored position is the object's local x and y.
void SetAnchoredPosition(engine::SceneObject& object, glm::vec2 position) {
    // The depth is read back and kept, as the caller gives only x and y.
    glm::vec3 local = object.LocalPosition();
    object.SetLocalPosition({position.x, position.y, local.z});
}

void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

engine::Text* TextOf(const engine::SceneObject* object) {
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

} // namespace

// [SECTION] Creation

void LevelController::OnCreate() {
    engine::World& world = GetWorld();
    engine::KeyValueStore& store = world.Store();
    levelNumber_ = world.SceneBuildIndex();
    const auto* play = world.GetService<GeneratedPlay>();
    daily_.reset();
    // An empty daily_ means a numbered level; the title, the restart, the next-level button and
    // the streak all branch on it.
    if (const GeneratedPlay::Level* generated = play ? play->Current() : nullptr) daily_ = generated->day;
    completedKey_ = ResultKey(world, key::LevelCompleted);
    timeKey_ = ResultKey(world, key::LevelTime);
    attemptsKey_ = ResultKey(world, key::LevelAttempts);
    hintsKey_ = ResultKey(world, key::LevelHints);

    // Every look-up comes before the hiding of what it looks into: Find sees shown objects only.
    if (engine::SceneObject* share = world.Find("Share")) share->SetActive(false);
    // The list is tested first because there is no index to pick from an empty one.
    if (mainLight && !lightColours.empty())
        mainLight->color = lightColours[PickIndex(world.GetRandom(), lightColours.size())];
    completion.Prepare(world);
    solvedPulse_.Reserve(world);

    // Attempts stop counting once the level is completed. With 2 stored, opening an unsolved level
    // makes it 3; opening it again after solving leaves the number alone.
    if (!Completed()) {
        store.SetInt(attemptsKey_, store.GetInt(attemptsKey_) + 1);
        store.Save();
    }

    timeText = TextOf(world.Find("Time"));
    attemptsText = TextOf(world.Find("Count"));
    hintsText = TextOf(world.Find("Hints"));
    if (engine::Text* title = TextOf(world.Find("levelName")))
        title->text =
            daily_ ? std::string(FixedTextFor(FixedText::DailyTitle, LanguageNow(GetWorld().Store())))
                   : std::string(FixedTextFor(FixedText::LevelTitle, LanguageNow(GetWorld().Store()))) +
                         std::to_string(levelNumber_);

    sideMenu = world.Find("Menu");
    if (sideMenu) SetAnchoredPosition(*sideMenu, kMenuPlace);
    if (engine::SceneObject* open = world.Find("open")) SetAnchoredPosition(*open, kOpenPlace);
    SetShown(sideMenu, false);

    // The mover is matched by type name among this object's own components, and the first match
    // wins. Without one the handle stays null.
    completion.mover = nullptr;
    for (std::size_t i = 0; i < Owner().ComponentCount(); ++i) {
        engine::Component& component = Owner().ComponentAt(i);
        if (component.Type().name == kMoverTypeName) {
            completion.mover = component;
            break;
        }
    }

    nextLevelButton = world.Find("NextLevelButton"); // while its panel is shown, as look-ups need
    for (auto [panel, name] : {std::pair{&leaveDialog, "Exit"},
                               {&restartDialog, "Restart"},
                               {&freeHintOffer, "Help"},
                               {&endPanel, "End"},
                               {&gameEndPanel, "EndGame"},
                               {&loadingOverlay, "Loading"}}) {
        *panel = world.Find(name);
        SetShown(*panel, false);
    }
    // Added from lowest to highest: the end of the game comes after the result it covers, and the
    // mechanic cards come last. A new panel has to be added at the place where it lies on screen,
    // or the back key would close the wrong one.
    panels_.Clear();
    panels_.Add(sideMenu, PanelStack::OnBack::SlideAway);
    panels_.Add(freeHintOffer, PanelStack::OnBack::PopOut);
    panels_.Add(restartDialog, PanelStack::OnBack::PopOut);
    panels_.Add(leaveDialog, PanelStack::OnBack::PopOut);
    panels_.Add(endPanel, PanelStack::OnBack::StayOpen);
    panels_.Add(gameEndPanel, PanelStack::OnBack::PopOut);
    // The cards lie over everything, the side menu's "How to play" page too.
    if (const auto* cards = Owner().GetComponent<MechanicCards>())
        panels_.Add(cards->Page(), PanelStack::OnBack::PopOut);

    sideMenuOpener = world.Find("open");

    // Raised on opening a level, not on solving it, and never lowered: with 7 stored, opening
    // level 9 stores 9, while opening level 5 changes nothing. A Daily does not count.
    if (!daily_ && store.GetInt(key::HighestLevel) < levelNumber_) {
        store.SetInt(key::HighestLevel, levelNumber_);
        store.Save();
    }
}

// [SECTION] Every frame

void LevelController::OnStep() {
    visitTime += GetWorld().DeltaTime();
    // While the board is unsolved, no test runs from here; the lightings ask for it. Once it is
    // solved, every frame reads all the indicators again, so the finish control appears when its
    // delay is over and is withdrawn if one turns grey.
    if (completion.FinishShown() || completion.FinishPending()) TestCompletion();
    ShowSolvedPulse();
    if (const auto* input = GetWorld().GetService<engine::InputSystem>();
        input && input->GetPointer().backThisFrame)
        CloseTopPanel();
}

void LevelController::TestCompletion() {
    completion.Run(GetWorld().Time(), FinishDelay());
}

// Relies on each painting having been reported to the test, since no indicator is read again here.
void LevelController::TestCompletionAfterPainting() {
    completion.RunFromCount(GetWorld().Time(), FinishDelay());
}

float LevelController::FinishDelay() const {
    // With effects off there is no pulse to wait for, so the finish control need not be held back.
    return EffectsOn(GetWorld().Store()) ? BeamPulse::kDuration : 0.0f;
}

void LevelController::ShowSolvedPulse() {
    const double now = GetWorld().Time();
    // Measured from the solving time rather than by counting frames, so a board broken and solved
    // again within one game time carries on its pulse instead of restarting it.
    const double elapsed = now - completion.SolvedAt();
    if (!completion.Solving(now) || elapsed >= BeamPulse::kDuration || FinishDelay() == 0.0f)
        return solvedPulse_.Stop();
    if (!solvedPulse_.Running()) solvedPulse_.Start(GetWorld());
    solvedPulse_.Show(static_cast<float>(elapsed));
}

void LevelController::CloseTopPanel() {
    const PanelStack::Layer* top = panels_.Top();
    // With nothing open, the back key opens the side menu instead.
    if (!top) return OpenMenu();
    switch (top->onBack) {
    case PanelStack::OnBack::PopOut:
        PopOut(top->panel);
        return;
    case PanelStack::OnBack::SlideAway:
        CloseMenu();
        return;
    case PanelStack::OnBack::StayOpen:
        return;
    }
}

void LevelController::CloseTopPanelOrLeave() {
    const PanelStack::Layer* top = panels_.Top();
    // Leaves the level both when nothing is open and when the top panel is one that the back key
    // may not close, such as the result.
    if (top && top->onBack != PanelStack::OnBack::StayOpen) return CloseTopPanel();
    YesMainMenu();
}

// [SECTION] End of the level

bool LevelController::Completed() const {
    return GetWorld().Store().GetString(completedKey_) == stored::Yes;
}

void LevelController::SetEndLevel() {
    PlaySound(LevelSound::EndJingle);
    PopIn(endPanel);
    if (daily_) {
        SetShown(nextLevelButton, false);
    } else if (IsLastLevel()) {
        // There is no next level to offer: the end of the game shows over the result.
        SetShown(nextLevelButton, false);
        PopIn(gameEndPanel);
    }
    engine::KeyValueStore& store = GetWorld().Store();
    // Read before the completed entry is written below; afterwards each solve would look like a
    // repeat.
    const bool firstSolve = !Completed();
    if (firstSolve) {
        // Adds this visit to the earlier ones: 40 s stored and 25 s now give 65 s. This must come
        // before ShowResult, which reads the total back from the store. A repeated solve leaves
        // the first total as it is.
        store.SetFloat(timeKey_, store.GetFloat(timeKey_) + visitTime);
        ShowResult();
        // From here on StoreTime returns early, so the visit just added is not counted a second
        // time on leaving.
        store.SetString(completedKey_, stored::Yes);
        if (daily_) CountDailyStreak(store, *daily_);
        store.Save();
    } else {
        ShowResult();
    }
    // The flag is passed on because Completed() is true by now in either case.
    StoreMoves(firstSolve);
}

void LevelController::StoreMoves(bool firstSolve) {
    engine::KeyValueStore& store = GetWorld().Store();
    const int moves = moves_;
    const std::string bestKey = ResultKey(GetWorld(), key::LevelBestMoves);
    const std::string starKey = ResultKey(GetWorld(), key::LevelStar);
    const int best = store.GetInt(bestKey);
    // A stored 0 stands for no best yet. With a best of 12, solving in 9 moves stores 9 and
    // solving in 15 keeps 12.
    if (best == 0 || moves < best) store.SetInt(bestKey, moves);
    // The star can be won only on the first solve, without a hint and within par: at par 10, 10
    // moves earn it and 11 do not. A par of 0 means that the level has none.
    if (firstSolve && par_ > 0 && moves <= par_ && !hintTaken_) store.SetInt(starKey, 1);
    store.Save();
    std::string text = std::to_string(moves);
    if (par_ > 0) text += " / " + std::to_string(par_);
    // Read from the store, so a star won earlier still shows after a longer replay.
    if (store.GetInt(starKey) == 1) text += "  ★";
    // Find sees shown objects only, so the label gets its text only if it is showing at this
    // point.
    if (engine::SceneObject* shown = GetWorld().Find("EndMoves"))
        if (auto* label = shown->GetComponent<engine::Text>()) label->text = text;
}

void LevelController::ShowResult() {
    const engine::KeyValueStore& store = GetWorld().Store();
    if (attemptsText) attemptsText->text = std::to_string(store.GetInt(attemptsKey_));
    if (hintsText) hintsText->text = std::to_string(store.GetInt(hintsKey_));
    shownTime = ResultTime::From(store.GetFloat(timeKey_));
    if (timeText) timeText->text = shownTime.Text();
}

void LevelController::StoreTime() {
    // The time of a completed level stays as it was at the first solve, however long it is
    // replayed.
    if (Completed()) return;
    engine::KeyValueStore& store = GetWorld().Store();
    store.SetFloat(timeKey_, store.GetFloat(timeKey_) + visitTime);
    // Counted once: a browser tab hidden and shown again stores its time at each hiding.
    visitTime = 0.0f;
    store.Save();
}

// [SECTION] Leaving the level

void LevelController::LoadScene(int buildIndex) {
    engine::World& world = GetWorld();
    // Asynchronous: this scene runs at least one more frame, with the loading overlay shown.
    if (auto* play = world.GetService<GeneratedPlay>()) play->Stop();
    if (const auto* scenes = world.GetService<NumberedScenes>()) scenes->Load(buildIndex);
}

void LevelController::SetRestart() {
    PopIn(restartDialog);
}

void LevelController::NoRestart() {
    PopOut(restartDialog);
}

void LevelController::YesRestart() {
    auto* play = GetWorld().GetService<GeneratedPlay>();
    // A Daily is restarted by the generated play itself. A numbered level, a missing service or a
    // refused restart falls back to loading the scene by its build index.
    if (!daily_ || !play || !play->Restart(GetWorld())) LoadScene(levelNumber_);
    SetShown(loadingOverlay, true);
    StoreTime();
}

void LevelController::SetMainMenu() {
    PopIn(leaveDialog);
}

void LevelController::NoMainMenu() {
    PopOut(leaveDialog);
}

void LevelController::YesMainMenu() {
    LoadScene(0);
    SetShown(loadingOverlay, true);
    // The store keys were fixed in OnCreate, so the time still goes to this level's entry although
    // LoadScene has stopped the generated play.
    StoreTime();
}

// A level beyond the build list (one tried from its file) ends the game too.
bool LevelController::IsLastLevel() const {
    const auto* scenes = GetWorld().GetService<NumberedScenes>();
    // Build indices start at 0, so with 51 scenes level 50 is the last: 50 + 1 reaches the count.
    return scenes && levelNumber_ + 1 >= scenes->Count();
}

void LevelController::NextLevel() {
    engine::World& world = GetWorld();
    if (daily_) return YesMainMenu(); // a Daily has no next level
    if (IsLastLevel()) {
        PopIn(gameEndPanel);
        return;
    }
    if (auto* analytics = world.GetService<engine::Analytics>())
        analytics->Event("Level_complete", {{"number_level", std::to_string(levelNumber_)}});
    LoadScene(levelNumber_ + 1);
    SetShown(loadingOverlay, true);
}

void LevelController::CloseEndGame() {
    PopOut(gameEndPanel);
}

// [SECTION] Sound, side menu and panels

void LevelController::PlaySound(LevelSound sound) {
    if (auto* bank = Owner().GetComponent<SoundBank>()) bank->Play(sound);
}

void LevelController::OpenMenu() {
    if (!sideMenu) return;
    // A hidden menu slides in from where a closed one stands, the first time too: it was placed
    // open at creation.
    if (!sideMenu->ActiveSelf()) {
        glm::vec3 closed = sideMenu->LocalPosition();
        closed.x = kMenuClosedX;
        sideMenu->SetLocalPosition(closed);
    }
    sideMenu->SetActive(true);
    SetShown(sideMenuOpener, false);
    GetWorld().Tweens().MoveLocalX(*sideMenu, kMenuOpenX, kMenuSlideTime);
}

void LevelController::CloseMenu() {
    if (!sideMenu) return;
    GetWorld().Tweens().MoveLocalX(*sideMenu, kMenuClosedX, kMenuSlideTime);
    StartRoutine("CloseMenCor", HideMenuLater());
}

engine::Routine LevelController::HideMenuLater() {
    co_await engine::WaitSeconds(kMenuHideDelay);
    SetShown(sideMenu, false);
    // The opener returns only once the menu is hidden, so the two are not shown together during
    // the slide.
    SetShown(sideMenuOpener, true);
}

void LevelController::CloseLearn(engine::Handle<engine::SceneObject> panel) {
    PopOut(panel);
}

void LevelController::PopIn(engine::Handle<engine::SceneObject> panel) {
    if (panel) PanelAnimation::PopIn(*panel);
}

void LevelController::PopOut(engine::Handle<engine::SceneObject> panel) {
    if (panel) PanelAnimation::PopOut(*this, *panel);
}

// [SECTION] Application quit

void LevelController::OnApplicationQuit() {
    StoreTime();
    engine::KeyValueStore& store = GetWorld().Store();
    store.SetString(key::MusicStarted, "");
    // StoreTime skips its own save on a completed level and otherwise saves before the music entry
    // changes, so this write needs a save of its own.
    store.Save();
}

} // namespace game
