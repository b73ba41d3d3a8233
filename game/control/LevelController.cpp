#include "game/control/LevelController.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/services/Analytics.h"
#include "engine/services/SystemLanguage.h"
#include "game/control/NumberedScenes.h"
#include "game/control/ResultTime.h"
#include "game/menu/FixedTexts.h"
#include "game/menu/Language.h"
#include "game/presentation/PanelAnimation.h"
#include "game/presentation/PooledSound.h"
#include "game/world/ListPick.h"
#include "game/world/StoreKeys.h"
#include "game/world/Tags.h"

namespace game {

namespace {

constexpr glm::vec2 kMenuPlace{-95.0f, -160.0f};
constexpr glm::vec2 kOpenPlace{14.0f, -82.0f};
constexpr float kMenuOpenX = -285.0f;
constexpr float kMenuClosedX = -500.0f;
constexpr float kMenuSlideTime = 0.2f;
constexpr float kMenuHideDelay = 0.25f;

// An anchored position is the object's local x and y.
void SetAnchoredPosition(engine::SceneObject& object, glm::vec2 position) {
    glm::vec3 local = object.LocalPosition();
    object.SetLocalPosition({position.x, position.y, local.z});
}

void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

engine::Text* TextOf(const engine::SceneObject* object) {
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

engine::Text* ChildText(const engine::Handle<engine::SceneObject>& object, std::size_t index) {
    return object && index < object->ChildCount() ? TextOf(&object->Child(index)) : nullptr;
}

// The indicator sprite of each child of `group`: the sprite on the child's first child.
void AddIndicators(const engine::SceneObject* group,
                   std::vector<engine::Handle<engine::SpriteRenderer>>& into) {
    if (!group) return;
    for (std::size_t i = 0; i < group->ChildCount(); ++i) {
        const engine::SceneObject& element = group->Child(i);
        if (element.ChildCount() > 0)
            into.emplace_back(element.Child(0).GetComponent<engine::SpriteRenderer>());
    }
}

Language DeviceLanguage() {
    return ChooseLanguage(engine::SystemLocale());
}

} // namespace

// [SECTION] Creation

void LevelController::OnCreate() {
    engine::World& world = GetWorld();
    engine::KeyValueStore& store = world.Store();
    levelNumber_ = world.SceneBuildIndex();
    completedKey_ = key::PerLevel(key::LevelCompleted, levelNumber_);
    timeKey_ = key::PerLevel(key::LevelTime, levelNumber_);
    countKey_ = key::PerLevel(key::LevelAttempts, levelNumber_);
    hintsKey_ = key::PerLevel(key::LevelHints, levelNumber_);

    // Every look-up comes before the hiding of what it looks into: Find sees shown objects only.
    if (engine::SceneObject* share = world.Find("Share")) share->SetActive(false);
    right = world.Find("Right");
    left = world.Find("Left");
    if (main_light && !colors.empty())
        main_light->color = colors[PickIndex(world.GetRandom(), colors.size())];
    next = world.Find("Next");
    SetShown(next, false);

    endElements.clear();
    AddIndicators(world.Find("EndComp"), endElements);
    AddIndicators(world.Find("MustButtons"), endElements);

    // The hints prepare the rewarded video here once the ad service is part of the game.

    if (!Completed()) {
        store.SetInt(countKey_, store.GetInt(countKey_) + 1);
        store.Save();
    }

    time = TextOf(world.Find("Time"));
    cout = TextOf(world.Find("Count"));
    hints = TextOf(world.Find("Hints"));
    if (engine::Text* title = TextOf(world.Find("levelName")))
        title->text =
            std::string(FixedTextFor(FixedText::LevelTitle, DeviceLanguage())) + std::to_string(levelNumber_);

    quickHints = world.Find("QuickHints");
    menu = world.Find("Menu");
    if (menu) SetAnchoredPosition(*menu, kMenuPlace);
    if (engine::SceneObject* open = world.Find("open")) SetAnchoredPosition(*open, kOpenPlace);
    SetShown(menu, false);

    WriteHintBalance();

    std::vector<engine::SceneObject*> markers;
    world.FindAllWithTag(tag::Quest, markers);
    tempObjects.assign(markers.begin(), markers.end());
    move = nullptr;
    for (std::size_t i = 0; i < Owner().ComponentCount(); ++i) {
        engine::Component& component = Owner().ComponentAt(i);
        if (component.Type().name == kMoverTypeName) {
            move = component;
            break;
        }
    }

    for (auto [field, name] : {std::pair{&exit, "Exit"},
                               {&restart, "Restart"},
                               {&help, "Help"},
                               {&end, "End"},
                               {&endGame, "EndGame"},
                               {&loading, "Loading"}}) {
        *field = world.Find(name);
        SetShown(*field, false);
    }

    questions.insert(questions.end(), tempObjects.begin(), tempObjects.end());
    for (const auto& marker : questions)
        SetShown(marker, false);

    arrow = world.Find("open");

    if (store.GetInt(key::HighestLevel) < levelNumber_) {
        store.SetInt(key::HighestLevel, levelNumber_);
        store.Save();
    }

    WriteHintBalance();
}

void LevelController::WriteHintBalance() {
    const std::string text = std::string(FixedTextFor(FixedText::HintBalance, DeviceLanguage())) +
                             std::to_string(GetWorld().Store().GetInt(key::HintBalance));
    // The side menu's sixth child and the hint panel's second child show the balance.
    if (engine::Text* label = ChildText(menu, 5)) label->text = text;
    if (engine::Text* label = ChildText(quickHints, 1)) label->text = text;
}

// [SECTION] Every frame

void LevelController::OnStep() {
    timer += GetWorld().DeltaTime();
    if (next && next->ActiveSelf()) ResetObjects();
    if (const auto* input = GetWorld().GetService<engine::InputSystem>();
        input && input->GetPointer().backThisFrame)
        CloseTopPanel();
}

// Esc closes what lies on top: the last opened of the dialog panels, else the side menu.
void LevelController::CloseTopPanel() {
    for (engine::Handle<engine::SceneObject>* panel : {&endGame, &end, &exit, &restart, &help}) {
        if (*panel && (*panel)->ActiveSelf()) {
            // The end panel leads on; closing it would strand the player on a solved board.
            if (panel == &end) return;
            PopOut(*panel);
            return;
        }
    }
    if (menu && menu->ActiveSelf()) CloseMenu();
}

void LevelController::ResetObjects() {
    bool solved = true;
    for (const auto& element : endElements) {
        if (!element || element->color != glm::vec4(1.0f)) {
            solved = false;
            break;
        }
    }
    SetShown(next, solved);
    if (move) move->SetEnabled(!solved);
}

// [SECTION] End of the level

bool LevelController::Completed() const {
    return GetWorld().Store().GetString(completedKey_) == stored::Yes;
}

void LevelController::SetEndLevel() {
    if (!endLevel.empty()) PlaySound(endLevel[PickIndex(GetWorld().GetRandom(), endLevel.size())]);
    PopIn(end);
    engine::KeyValueStore& store = GetWorld().Store();
    if (!Completed()) {
        store.SetFloat(timeKey_, store.GetFloat(timeKey_) + timer);
        ShowResult();
        store.SetString(completedKey_, stored::Yes);
        store.Save();
    } else {
        ShowResult();
    }
}

void LevelController::ShowResult() {
    const engine::KeyValueStore& store = GetWorld().Store();
    if (cout) cout->text = std::to_string(store.GetInt(countKey_));
    if (hints) hints->text = std::to_string(store.GetInt(hintsKey_));
    const ResultTime result = ResultTime::From(store.GetFloat(timeKey_));
    hour = result.hour;
    min = result.min;
    sec = result.sec;
    if (time) time->text = result.Text();
}

void LevelController::StoreTime() {
    if (Completed()) return;
    engine::KeyValueStore& store = GetWorld().Store();
    store.SetFloat(timeKey_, store.GetFloat(timeKey_) + timer);
    store.Save();
}

// [SECTION] Leaving the level

void LevelController::LoadScene(int buildIndex) {
    engine::World& world = GetWorld();
    // Asynchronous: this scene runs at least one more frame, with the loading overlay shown.
    if (const auto* scenes = world.GetService<NumberedScenes>()) scenes->Load(buildIndex);
}

void LevelController::SetRestart() {
    PopIn(restart);
}

void LevelController::NoRestart() {
    PopOut(restart);
}

void LevelController::YesRestart() {
    LoadScene(levelNumber_);
    SetShown(loading, true);
    StoreTime();
}

void LevelController::SetMainMenu() {
    PopIn(exit);
}

void LevelController::NoMainMenu() {
    PopOut(exit);
}

void LevelController::YesMainMenu() {
    LoadScene(0);
    SetShown(loading, true);
    StoreTime();
}

void LevelController::NextLevel() {
    engine::World& world = GetWorld();
    const auto* scenes = world.GetService<NumberedScenes>();
    // A level beyond the build list (one tried from its file) ends the game too.
    if (scenes && levelNumber_ + 1 >= scenes->Count()) {
        PopIn(endGame);
        return;
    }
    if (auto* analytics = world.GetService<engine::Analytics>())
        analytics->Event("Level_complete", {{"number_level", std::to_string(levelNumber_)}});
    LoadScene(levelNumber_ + 1);
    SetShown(loading, true);
}

void LevelController::CloseEndGame() {
    PopOut(endGame);
}

// [SECTION] Sound, side menu and panels

void LevelController::PlaySound(engine::AudioClipRef sound) {
    if (audioPrefab) PooledSound::PlaySound(*this, *audioPrefab, sound, kSoundLifetime);
}

void LevelController::OpenMenu() {
    if (!menu) return;
    menu->SetActive(true);
    SetShown(arrow, false);
    GetWorld().Tweens().MoveLocalX(*menu, kMenuOpenX, kMenuSlideTime);
}

void LevelController::CloseMenu() {
    if (!menu) return;
    GetWorld().Tweens().MoveLocalX(*menu, kMenuClosedX, kMenuSlideTime);
    StartRoutine("CloseMenCor", CloseMenCor());
}

engine::Routine LevelController::CloseMenCor() {
    co_await engine::WaitSeconds(kMenuHideDelay);
    SetShown(menu, false);
    SetShown(arrow, true);
}

void LevelController::CloseLearn(engine::Handle<engine::SceneObject> obj) {
    PopOut(obj);
}

void LevelController::PopIn(engine::Handle<engine::SceneObject> obj) {
    if (obj) PanelAnimation::PopIn(*obj);
}

void LevelController::PopOut(engine::Handle<engine::SceneObject> obj) {
    if (obj) PanelAnimation::PopOut(*this, *obj);
}

// [SECTION] Application quit

void LevelController::OnApplicationQuit() {
    StoreTime();
    engine::KeyValueStore& store = GetWorld().Store();
    store.SetString(key::MusicStarted, "");
    store.Save();
}

} // namespace game
