#pragma once
// The level controller on the main camera of every level scene: prepares the level's panels and
// title, counts the attempt, times the visit, tests for completion, stores the result of the
// first completion and leads on to the next level, a restart or the main menu.
//
// The level number N is the scene's build index. Time, attempts and hints grow only until the
// level's first completion and are only shown from then on.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace game {

class LevelController : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LevelController";
    // The drag mover beside the controller, found by its type name so that the controller needs
    // nothing of it but its enabled flag.
    static constexpr std::string_view kMoverTypeName = "PieceMover";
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
    engine::Handle<engine::SceneObject> next;   // the finish control, shown while the board is solved
    // The view buttons of the board rotation.
    engine::Handle<engine::SceneObject> right;
    engine::Handle<engine::SceneObject> left;

    // The sounds of the level's events, played by the pieces and controls through PlaySound.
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

    static void Describe(engine::TypeBuilder<LevelController>& type) {
        type.Field("end", &LevelController::end)
            .Field("main_light", &LevelController::main_light)
            .Field("colors", &LevelController::colors)
            .Field("endLevel", &LevelController::endLevel)
            .Field("button_floar", &LevelController::button_floar)
            .Field("change_rotate_button", &LevelController::change_rotate_button)
            .Field("change_color_button", &LevelController::change_color_button)
            .Field("ghost_up", &LevelController::ghost_up)
            .Field("ghost_down", &LevelController::ghost_down)
            .Field("change_rotate", &LevelController::change_rotate)
            .Field("change_color", &LevelController::change_color)
            .Field("use_hint", &LevelController::use_hint)
            .Field("end_sound", &LevelController::end_sound)
            .Field("audioPrefab", &LevelController::audioPrefab)
            .Operation("ResetObjects", &LevelController::ResetObjects)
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

    // Shows `next` and stops dragging while every indicator is white; hides it and gives dragging
    // back otherwise.
    void ResetObjects();
    // Plays a sound effect once on a pooled sound object at the camera.
    void PlaySound(engine::AudioClipRef sound);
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
    void PopIn(engine::Handle<engine::SceneObject> obj);
    void PopOut(engine::Handle<engine::SceneObject> obj);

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
