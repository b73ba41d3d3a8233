#pragma once
// The main scene's menu: the main buttons (play on, level selection, options, free hint, exit),
// the level selection in pages (its page shown as "2 / 5", the arrows that lead nowhere greyed, a
// tap on a locked tile saying briefly why), the load confirmation naming the level, the loading overlay, the
// options' three switches, the free hint for a rewarded video, the exit confirmation and the statistics of
// the completed levels (with the stars earned, of our own), and a language option of our own. Its opening
// sets up the progress store for a new player and the switch defaults; everything else is done by the
// handlers the scene binds to its controls.
//
// A panel's second child is its body, which pops in and out. Inside the free hint's body, child 3
// is the balance label and child 4 the watch button, whose child 0 is its caption.
#include <string_view>
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/RewardedVideo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/menu/PrivacyPanel.h"
#include "game/menu/Statistics.h"

namespace game {

// It listens to the rewarded-video service and ignores every event: the free hint is credited
// before the video is asked for, whatever becomes of it.
class MainMenu : public engine::Component, public engine::RewardedVideoListener {
public:
    static constexpr std::string_view kTypeName = "MainMenu";
    static constexpr float kSoundLifetime = 1.0f;
    static constexpr double kLockedNoteSeconds = 2.5;

    // Authored.
    engine::Handle<engine::SceneObject> soundObject; // template of a pooled sound
    engine::AudioClipRef clickSound;
    engine::Handle<engine::SceneObject> privacyTemplate;
    // Made by the level selection's LevelPages, in order.
    std::vector<engine::Handle<engine::SceneObject>> pages;
    // Found by name at creation.
    engine::Handle<engine::SceneObject> levelSelection;
    engine::Handle<engine::Text> pageLabel;    // "2 / 5"
    engine::Handle<engine::Button> lessButton; // greyed on the first page
    engine::Handle<engine::Button> moreButton; // greyed on the last
    engine::Handle<engine::SceneObject> selectTitle;
    engine::Handle<engine::SceneObject> lockedNote; // shown in the title's place for a moment
    double lockedNoteUntil = 0.0;
    int lockedLevel = 0; // the locked level the note speaks of
    engine::Handle<engine::SceneObject> mainButtons;
    engine::Handle<engine::SceneObject> loadPanel;
    int chosenLevel = 0;
    engine::Handle<engine::Text> loadLevelName; // the load confirmation names the level
    engine::Handle<engine::SceneObject> loadingOverlay;
    engine::Handle<engine::SceneObject> freeHintPanel;
    engine::Handle<engine::SceneObject> exitPanel;
    engine::Handle<engine::SceneObject> optionsPanel;
    engine::Handle<engine::Toggle> soundSwitch;
    engine::Handle<engine::Toggle> musicSwitch;
    engine::Handle<engine::Toggle> effectsSwitch;
    engine::Handle<engine::Text> languageValue; // the language option's caption: "Automatic" or a name
    engine::Handle<PrivacyPanel> privacyPanel;  // from the options; a copy of its template
    Statistics statistics;

    static void Describe(engine::TypeBuilder<MainMenu>& type) {
        type.Field("soundObject", &MainMenu::soundObject)
            .Field("clickSound", &MainMenu::clickSound)
            .Field("privacyPanel", &MainMenu::privacyTemplate)
            .Operation("Play", &MainMenu::Play)
            .Operation("PlayDaily", &MainMenu::PlayDaily)
            .Operation("SelectLevel", &MainMenu::SelectLevel)
            .Operation("CloseSelectLevel", &MainMenu::CloseSelectLevel)
            .Operation("MoreLevels", &MainMenu::MoreLevels)
            .Operation("LessLevels", &MainMenu::LessLevels)
            .Operation("LoadLevel", &MainMenu::LoadLevel)
            .Operation("YesLoad", &MainMenu::YesLoad)
            .Operation("NoLoad", &MainMenu::NoLoad)
            .Operation("OpenOptions", &MainMenu::OpenOptions)
            .Operation("CloseOptions", &MainMenu::CloseOptions)
            .Operation("OptionMusic", &MainMenu::OptionMusic)
            .Operation("OptionSound", &MainMenu::OptionSound)
            .Operation("OptionEffect", &MainMenu::OptionEffect)
            .Operation("OptionLanguage", &MainMenu::OptionLanguage)
            .Operation("OpenPrivacyPolicy", &MainMenu::OpenPrivacyPolicy)
            .Operation("OpenFreeHint", &MainMenu::OpenFreeHint)
            .Operation("CloseFreeHint", &MainMenu::CloseFreeHint)
            .Operation("GetFreeHint", &MainMenu::GetFreeHint)
            .Operation("Exit", &MainMenu::Exit)
            .Operation("ExitYes", &MainMenu::ExitYes)
            .Operation("ExitNo", &MainMenu::ExitNo);
    }

    // Where Play leads: the highest level entered, or the one after it once it is completed;
    // level 1 for a new player. 0 when every level is completed: there is no level to go on to.
    static int PlayTarget(const engine::KeyValueStore& store, int numberedScenes);

    void Play();
    // Today's (UTC) generated level.
    void PlayDaily();
    void SelectLevel();
    void CloseSelectLevel();
    void MoreLevels();
    void LessLevels();
    void LoadLevel(int level);
    void YesLoad();
    void NoLoad();
    void OpenOptions();
    void CloseOptions();
    void OptionMusic(engine::Handle<engine::SceneObject> toggle);
    void OptionSound(engine::Handle<engine::SceneObject> toggle);
    void OptionEffect(engine::Handle<engine::SceneObject> toggle);
    // The next language choice, kept in a key of our own and shown at once in every text.
    void OptionLanguage();
    void OpenPrivacyPolicy();
    void OpenFreeHint();
    void CloseFreeHint();
    void GetFreeHint();
    void Exit();
    void ExitYes();
    void ExitNo();
    void PlaySound(engine::AudioClipRef sound);
    // The back request: closes the panel on top, the level selection under them all last; false
    // when none is shown (a browser's Back then leaves the page).
    bool CloseTopPanel();

protected:
    void OnCreate() override;
    void OnStep() override;
    void OnApplicationQuit() override;

private:
    void WriteStatistics();
    void WriteHintBalance();
    void WriteLanguageChoice();
    void WriteEveryText();
    void WriteLevelNames();
    void ShowPage(int page);
    int FirstShownPage() const;
    void ShowLockedNote(int level);
    void StartLoading(int buildIndex);
    void PopIn(const engine::Handle<engine::SceneObject>& panel);
    void PopOut(const engine::Handle<engine::SceneObject>& panel);
    void Click();
    bool Shown(const engine::Handle<engine::SceneObject>& panel) const;
};

} // namespace game
