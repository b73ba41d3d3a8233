#pragma once
// The level controller on the main camera of every level scene: prepares the level's panels and
// title, counts the attempt, times the visit, tests for completion, stores the result of the
// first completion and leads on to the next level, a restart or the main menu.
//
// The level number N is the scene's build index; the per-level keys are "level_", "time_",
// "count_" and "hints_" followed by N. Time, attempts and hints grow only until the level's first
// completion and are only shown from then on.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace game {

class UIScript : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "UIScript";
    // The drag mover beside the controller, found by its type name so that the controller needs
    // nothing of it but its enabled flag.
    static constexpr std::string_view kMoverTypeName = "MoveResets3D";
    // A sound object goes back to the pool this long after its sound started.
    static constexpr float kSoundLifetime = 2.0f;

    std::vector<engine::Handle<engine::SceneObject>> questions;   // hint markers not yet shown
    std::vector<engine::Handle<engine::SceneObject>> tempObjects; // every object tagged "quest"
    // The indicators of every target, then of every required floor cell: white while lit.
    std::vector<engine::Handle<engine::SpriteRenderer>> endElements;
    engine::Handle<engine::SceneObject> exit;
    engine::Handle<engine::SceneObject> restart;
    engine::Handle<engine::SceneObject> help;
    engine::Handle<engine::SceneObject> end;
    engine::Handle<engine::SceneObject> menu;
    engine::Handle<engine::Component> move;
    engine::Handle<engine::SceneObject> arrow;
    engine::Handle<engine::SceneObject> loading;
    float timer = 0.0f; // seconds since the level scene started
    engine::Handle<engine::Text> time;
    engine::Handle<engine::Text> cout;
    engine::Handle<engine::Text> hints;
    int hour = 0;
    float min = 0.0f;
    float sec = 0.0f;
    engine::Handle<engine::SceneObject> endGame;
    engine::Handle<engine::Light> main_light;
    std::vector<glm::vec4> colors;
    engine::Handle<engine::SceneObject> quickHints;
    std::vector<engine::AudioClipRef> endLevel; // end-of-level jingles
    engine::Handle<engine::SceneObject> next; // the finish control, shown while the board is solved
    // The view buttons of the board rotation.
    engine::Handle<engine::SceneObject> right;
    engine::Handle<engine::SceneObject> left;

    // The sounds of the level's events, played by the pieces and controls through InstSound.
    engine::AudioClipRef button_floar;
    engine::AudioClipRef change_rotate_button;
    engine::AudioClipRef change_color_button;
    engine::AudioClipRef ghost_up;
    engine::AudioClipRef ghost_down;
    engine::AudioClipRef change_rotate;
    std::vector<engine::AudioClipRef> change_color;
    engine::AudioClipRef use_hint;
    engine::AudioClipRef end_sound;
    engine::Handle<engine::SceneObject> audioPrefab; // the sound-object template

    static void Describe(engine::TypeBuilder<UIScript>& type) {
        type.Field("end", &UIScript::end)
            .Field("main_light", &UIScript::main_light)
            .Field("colors", &UIScript::colors)
            .Field("endLevel", &UIScript::endLevel)
            .Field("button_floar", &UIScript::button_floar)
            .Field("change_rotate_button", &UIScript::change_rotate_button)
            .Field("change_color_button", &UIScript::change_color_button)
            .Field("ghost_up", &UIScript::ghost_up)
            .Field("ghost_down", &UIScript::ghost_down)
            .Field("change_rotate", &UIScript::change_rotate)
            .Field("change_color", &UIScript::change_color)
            .Field("use_hint", &UIScript::use_hint)
            .Field("end_sound", &UIScript::end_sound)
            .Field("audioPrefab", &UIScript::audioPrefab)
            .Operation("ResetObjects", &UIScript::ResetObjects)
            .Operation("SetEndLevel", &UIScript::SetEndLevel)
            .Operation("SetRestart", &UIScript::SetRestart)
            .Operation("NoRestart", &UIScript::NoRestart)
            .Operation("YesRestart", &UIScript::YesRestart)
            .Operation("SetMainMenu", &UIScript::SetMainMenu)
            .Operation("NoMainMenu", &UIScript::NoMainMenu)
            .Operation("YesMainMenu", &UIScript::YesMainMenu)
            .Operation("NextLevel", &UIScript::NextLevel)
            .Operation("CloseEndGame", &UIScript::CloseEndGame)
            .Operation("OpenMenu", &UIScript::OpenMenu)
            .Operation("CloseMenu", &UIScript::CloseMenu)
            .Operation("CloseLearn", &UIScript::CloseLearn)
            .Operation("LeanEnable", &UIScript::LeanEnable)
            .Operation("LeanDisable", &UIScript::LeanDisable);
    }

    // Shows `next` and stops dragging while every indicator is white; hides it and gives dragging
    // back otherwise.
    void ResetObjects();
    // Plays a sound effect once on a pooled sound object at the camera.
    void InstSound(engine::AudioClipRef sound);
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
    void CloseLearn(engine::Handle<engine::SceneObject> obj);
    void LeanEnable(engine::Handle<engine::SceneObject> obj);
    void LeanDisable(engine::Handle<engine::SceneObject> obj);

protected:
    void OnCreate() override;
    void OnStep() override;
    void OnApplicationQuit() override;

private:
    engine::Routine CloseMenCor();
    void CloseTopPanel();
    void WriteHintBalance();
    void ShowResult();
    // Adds this visit's time to the level's stored time while the level is not completed.
    void StoreTime();
    bool Completed() const;
    void LoadScene(int buildIndex);

    int levelNumber_ = 0;
    std::string completedKey_;
    std::string timeKey_;
    std::string countKey_;
    std::string hintsKey_;
};

} // namespace game
