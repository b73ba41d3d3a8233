/*
 * Runs the main scene's menu: OnCreate finds the controls by name and writes their first contents,
 * and the handlers bound in Describe do the rest. The store is the shared source of truth:
 * handlers write to it, save, and then have the affected texts written again from it. Which panel
 * or page is open is not kept in a field but read from the objects' active flags, by Shown and
 * FirstShownPage. OnStep ends the locked note and turns a back request into the topmost panel's
 * own close handler.
 */
#include "game/menu/MainMenu.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/services/BuildSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/FirstRunReset.h"
#include "game/menu/FixedTexts.h"
#include "game/menu/Language.h"
#include "game/menu/LanguageChoice.h"
#include "game/menu/LevelTile.h"
#include "game/menu/NotLoadedVideo.h"
#include "game/menu/SwitchDefaults.h"
#include "game/menu/TranslatedText.h"
#include "game/presentation/MusicPlayer.h"
#include "game/presentation/PanelAnimation.h"
#include "game/presentation/PooledSound.h"
#include "game/world/GeneratedPlay.h"
#include "game/world/NumberedScenes.h"
#include "game/world/StoreKeys.h"

namespace game {

namespace {

constexpr std::size_t kBody = 1, kBalanceLabel = 3, kWatchButton = 4;

void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Null passes through, so calls can be nested: in Child(Child(panel, 1), 3) a missing step
// anywhere gives null, and TextOf accepts that too.
engine::SceneObject* Child(engine::SceneObject* object, std::size_t index) {
    return object && index < object->ChildCount() ? &object->Child(index) : nullptr;
}

engine::Text* TextOf(engine::SceneObject* object) {
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

// A missing object or one without a Toggle reads as off, and the option handlers then store off.
bool IsOn(const engine::Handle<engine::SceneObject>& toggle) {
    const auto* control = toggle ? toggle->GetComponent<engine::Toggle>() : nullptr;
    return control && control->isOn;
}

} // namespace

// [SECTION] Creation

void MainMenu::OnCreate() {
    engine::World& world = GetWorld();
    if (soundObject) PooledSound::Prepare(*soundObject);
    engine::KeyValueStore& store = world.Store();
    // Both run before the statistics, switches and hint balance are read below, so whatever they
    // put in the store is what the menu shows.
    RunFirstRunReset(store);
    WriteSwitchDefaults(store);

    engine::RewardedVideoService& video = RewardedVideoOf(world);
    if (!video.IsLoaded()) {
        video.DisableLocationPermissionCheck();
        if (const auto* settings = world.GetService<engine::BuildSettings>())
            video.Initialize(settings->adAppKey);
        video.SetListener(engine::Handle<engine::Component>(*this));
    }
    WriteStatistics();

    mainButtons = world.Find("Menu");
    auto component = [&]<class T>(const char* name, engine::Handle<T>& found) {
        // A name not found leaves the handle as it was, so users of these handles test them first.
        if (engine::SceneObject* object = world.Find(name)) found = object->GetComponent<T>();
    };
    component("PageNumber", pageLabel);
    component("LessLevels", lessButton);
    component("MoreLevels", moreButton);
    component("LoadLevelName", loadLevelName);
    selectTitle = world.Find("SelectTitle");
    lockedNote = world.Find("LockedNote");
    SetShown(lockedNote, false);
    // Each pair points at the member handle itself, so the one loop both fills the field and hides
    // the panel.
    for (auto [panel, name] : {std::pair{&levelSelection, "SelectLevel"},
                               {&loadPanel, "load"},
                               {&loadingOverlay, "Loading"},
                               {&freeHintPanel, "FreeHint"},
                               {&exitPanel, "ExitGame"}}) {
        *panel = world.Find(name);
        SetShown(*panel, false);
    }
    auto toggle = [&](const char* name) -> engine::Toggle* {
        engine::SceneObject* object = world.Find(name);
        return object ? object->GetComponent<engine::Toggle>() : nullptr;
    };
    soundSwitch = toggle("ToggleSound");
    musicSwitch = toggle("ToggleMusic");
    effectsSwitch = toggle("ToggleEffects");
    // Shown without raising the change event: the store already holds what they show, and a
    // never-written "Effects" keeps meaning on without being written.
    if (musicSwitch) musicSwitch->SetIsOnWithoutNotify(store.GetString(key::MusicSwitch) == stored::Yes);
    if (soundSwitch) soundSwitch->SetIsOnWithoutNotify(store.GetString(key::SoundSwitch) == stored::Yes);
    if (effectsSwitch) effectsSwitch->SetIsOnWithoutNotify(store.GetString(key::Effects) != stored::No);
    component("LanguageValue", languageValue);
    WriteLanguageChoice();
    optionsPanel = world.Find("Options");
    SetShown(optionsPanel, false);
    privacyPanel = PrivacyPanel::Place(world, privacyTemplate);
    WriteHintBalance();
}

void MainMenu::WriteStatistics() {
    engine::World& world = GetWorld();
    const auto* scenes = world.GetService<NumberedScenes>();
    statistics = Statistics::Compute(world.Store(), scenes ? scenes->Count() : 0);
    const Language language = LanguageNow(world.Store());
    // These two texts come before the early return below, so they are written, and follow a
    // language change, even when statistics.levels is 0.
    if (engine::Text* stars = TextOf(world.Find("AllStars")))
        stars->text = std::string(FixedTextFor(FixedText::Stars, language)) +
                      std::to_string(statistics.stars) + " / " + std::to_string(statistics.levelCount);
    if (engine::Text* daily = TextOf(world.Find("DailySolved")))
        daily->text = std::string(FixedTextFor(FixedText::DailySolved, language)) +
                      std::to_string(world.Store().GetInt(key::DailyDays));
    if (statistics.levels == 0) return; // the fields keep their authored contents
    auto write = [&](const char* name, const std::string& text) {
        // The value is written to child 0 of the named object, not to the object itself.
        if (engine::Text* field = TextOf(Child(world.Find(name), 0))) field->text = text;
    };
    write("AllTime", StatisticsTime(static_cast<float>(statistics.time)));
    write("AllHints", std::to_string(statistics.hints));
    write("AllAttempts", std::to_string(statistics.attempts));
    write("AvgTime", StatisticsTime(statistics.averageTime));
    write("AvgHints", StatisticsAverage(statistics.averageHints, language));
    write("AvgAttempts", StatisticsAverage(statistics.averageAttempts, language));
}

void MainMenu::WriteHintBalance() {
    // The path is panel, then its body, then the label inside the body. A change to the order of
    // children in the scene must be matched in the constants above.
    engine::SceneObject* label = Child(Child(freeHintPanel.Get(), kBody), kBalanceLabel);
    if (engine::Text* text = TextOf(label))
        text->text = std::string(FixedTextFor(FixedText::HintBalance, LanguageNow(GetWorld().Store()))) +
                     std::to_string(GetWorld().Store().GetInt(key::HintBalance));
}

// [SECTION] Play and the level selection

int MainMenu::PlayTarget(const engine::KeyValueStore& store, int numberedScenes) {
    // The count includes the main scene at index 0, so the last level is numberedScenes - 1. With
    // 61 scenes, highest 12 not completed gives 12, completed gives 13, and level 60 completed
    // gives 61, which is out of range and becomes 0.
    const int highest = store.GetInt(key::HighestLevel);
    if (highest == 0) return 1;
    const bool completed = store.GetString(key::PerLevel(key::LevelCompleted, highest)) == stored::Yes;
    const int target = completed ? highest + 1 : highest;
    return target < numberedScenes ? target : 0;
}

void MainMenu::Play() {
    Click();
    engine::World& world = GetWorld();
    engine::KeyValueStore& store = world.Store();
    const auto* scenes = world.GetService<NumberedScenes>();
    const int target = PlayTarget(store, scenes ? scenes->Count() : 0);
    if (target == 0) {
        // Every level is done: the player picks one to play again.
        SelectLevel();
        return;
    }
    // Tested so that the starting hints are granted only while no level has been recorded;
    // afterwards Play leaves the balance alone. The larger of the two amounts is taken, not their
    // sum.
    if (store.GetInt(key::HighestLevel) == 0) {
        // A hint earned in the menu before the first level is kept.
        store.SetInt(key::HintBalance, std::max(kStartingHints, store.GetInt(key::HintBalance)));
        store.Save();
    }
    StartLoading(target);
}

void MainMenu::PlayDaily() {
    Click();
    engine::World& world = GetWorld();
    auto* play = world.GetService<GeneratedPlay>();
    // The overlay appears only if the Daily really started; otherwise the menu stays usable.
    if (play && play->StartDaily(world, std::chrono::system_clock::now())) SetShown(loadingOverlay, true);
}

void MainMenu::StartLoading(int buildIndex) {
    // Generated play is stopped before the numbered scene is asked for. PlayDaily, which starts
    // it, does not come through here.
    if (auto* play = GetWorld().GetService<GeneratedPlay>()) play->Stop();
    if (const auto* scenes = GetWorld().GetService<NumberedScenes>()) scenes->Load(buildIndex);
    SetShown(loadingOverlay, true);
}

void MainMenu::SelectLevel() {
    // Play reaches this after its own click, so no click is played here.
    PopIn(levelSelection);
    SetShown(mainButtons, false);
    ShowPage(0);
}

void MainMenu::CloseSelectLevel() {
    Click();
    PopOut(levelSelection);
    SetShown(mainButtons, true);
    ShowPage(0);
}

// Leaves at most one page active, which FirstShownPage relies on to tell where the player is.
void MainMenu::ShowPage(int page) {
    const auto count = static_cast<int>(pages.size());
    for (int i = 0; i < count; ++i)
        SetShown(pages[static_cast<std::size_t>(i)], i == page);
    // Page indices count from 0 and the label from 1: page 1 of five reads "2 / 5" with both
    // arrows enabled, page 4 reads "5 / 5" with moreButton disabled.
    if (pageLabel) pageLabel->text = std::to_string(page + 1) + " / " + std::to_string(count);
    if (lessButton) lessButton->interactable = page > 0;
    if (moreButton) moreButton->interactable = page + 1 < count;
}

int MainMenu::FirstShownPage() const {
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i] && pages[i]->ActiveSelf()) return static_cast<int>(i);
    return -1;
}

void MainMenu::MoreLevels() {
    Click();
    const int shown = FirstShownPage();
    // Covers both no page shown (-1) and the last page, so ShowPage is not given an index past the
    // end.
    if (shown < 0 || shown + 1 >= static_cast<int>(pages.size())) return;
    ShowPage(shown + 1);
}

void MainMenu::LessLevels() {
    Click();
    const int shown = FirstShownPage();
    // The one test covers -1, no page shown, as well as 0, the first page.
    if (shown <= 0) return;
    ShowPage(shown - 1);
}

void MainMenu::LoadLevel(int level) {
    Click();
    // The state is read from the store at the tap, since the button of a locked tile still calls
    // this handler.
    if (LevelTile::StateOf(GetWorld().Store(), level) == LevelTile::State::NotOpened)
        return ShowLockedNote(level);
    PopIn(loadPanel);
    // Set before WriteLevelNames, which puts it in the confirmation, and kept for YesLoad, which
    // loads it.
    chosenLevel = level;
    WriteLevelNames();
}

// In the title's place for a moment: which level opens this one.
void MainMenu::ShowLockedNote(int level) {
    // Without a text to show, the title is not hidden either, so its place does not go blank.
    if (!lockedNote || !lockedNote->GetComponent<engine::Text>()) return;
    lockedLevel = level;
    WriteLevelNames();
    SetShown(lockedNote, true);
    SetShown(selectTitle, false);
    // A time to end at, not a countdown: a tap at 10.0 ends the note at 12.5, and another at 11.0
    // moves the end to 13.5. OnStep does the comparing.
    lockedNoteUntil = GetWorld().Time() + kLockedNoteSeconds;
}

// The load confirmation's level and the locked note's.
void MainMenu::WriteLevelNames() {
    const Language language = LanguageNow(GetWorld().Store());
    // Zero means that no level has been picked yet. A language change before then leaves the text
    // as it is.
    if (loadLevelName && chosenLevel > 0)
        loadLevelName->text =
            std::string(FixedTextFor(FixedText::LevelTitle, language)) + std::to_string(chosenLevel);
    engine::Text* note = lockedNote ? lockedNote->GetComponent<engine::Text>() : nullptr;
    // A tap on level 5 names level 4, the one whose completion opens it.
    if (note && lockedLevel > 0)
        note->text =
            std::string(FixedTextFor(FixedText::TileLocked, language)) + std::to_string(lockedLevel - 1);
}

void MainMenu::YesLoad() {
    Click();
    // The level number serves directly as the build index, because the main scene takes index 0.
    StartLoading(chosenLevel);
}

void MainMenu::NoLoad() {
    Click();
    PopOut(loadPanel);
}

// [SECTION] Options

void MainMenu::OpenOptions() {
    Click();
    PopIn(optionsPanel);
}

void MainMenu::CloseOptions() {
    Click();
    PopOut(optionsPanel);
}

void MainMenu::OptionMusic(engine::Handle<engine::SceneObject> toggle) {
    Click();
    engine::KeyValueStore& store = GetWorld().Store();
    const bool on = IsOn(toggle);
    // The volume and the switch are two keys that must change together: OnCreate sets the toggle
    // from the switch string alone.
    store.SetFloat(key::MusicVolume, on ? 1.0f : 0.0f);
    store.SetString(key::MusicSwitch, on ? stored::Yes : stored::No);
    store.Save();
    // Must follow the SetFloat above, as the volume is taken from the store.
    MusicPlayer::ApplyStoredVolume(GetWorld());
}

void MainMenu::OptionSound(engine::Handle<engine::SceneObject> toggle) {
    engine::KeyValueStore& store = GetWorld().Store();
    const bool on = IsOn(toggle);
    store.SetFloat(key::SoundVolume, on ? 1.0f : 0.0f);
    store.SetString(key::SoundSwitch, on ? stored::Yes : stored::No);
    store.Save();
    // The click comes last here, unlike in the other option handlers, so that the new sound volume
    // is already stored when it plays.
    Click();
}

void MainMenu::OptionEffect(engine::Handle<engine::SceneObject> toggle) {
    Click();
    engine::KeyValueStore& store = GetWorld().Store();
    store.SetString(key::Effects, IsOn(toggle) ? stored::Yes : stored::No);
    store.Save();
}

void MainMenu::OptionLanguage() {
    Click();
    engine::KeyValueStore& store = GetWorld().Store();
    // Steps from the stored choice, not from the language on screen: on "Automatic" with a German
    // system the next choice is Russian, the first in the list, not French.
    KeepLanguageChoice(store, NextLanguageChoice(ChosenLanguage(store)));
    store.Save();
    // Comes after the choice is kept, because the texts written here ask LanguageNow, which reads
    // the store.
    WriteEveryText();
}

void MainMenu::WriteLanguageChoice() {
    const engine::KeyValueStore& store = GetWorld().Store();
    const std::optional<Language> chosen = ChosenLanguage(store);
    if (languageValue)
        languageValue->text = std::string(chosen ? LanguageName(*chosen)
                                                 : FixedTextFor(FixedText::LanguageAuto, LanguageNow(store)));
}

// Every text of the scene that reads the language, hidden ones too: the authored texts, the
// tiles' labels and what the menu writes itself.
void MainMenu::WriteEveryText() {
    engine::World& world = GetWorld();
    world.ForEachObject([](engine::SceneObject& object) {
        if (auto* text = object.GetComponent<TranslatedText>()) text->Write();
        if (auto* tile = object.GetComponent<LevelTile>()) tile->WriteStateLabel();
    });
    WriteLanguageChoice();
    // The averages are formatted by language too, so the figures are written again along with
    // their labels.
    WriteStatistics();
    WriteHintBalance();
    WriteLevelNames();
}

void MainMenu::OpenPrivacyPolicy() {
    Click();
    if (privacyPanel) privacyPanel->Show();
}

// [SECTION] Free hint

void MainMenu::OpenFreeHint() {
    Click();
    PopIn(freeHintPanel);
    engine::SceneObject* watch = Child(Child(freeHintPanel.Get(), kBody), kWatchButton);
    if (!watch) return;
    // Asked at each opening, so the button and its caption's colour reflect the video's state at
    // that moment. A panel without the watch button still opens.
    const bool loaded = RewardedVideoOf(GetWorld()).IsLoaded();
    if (auto* button = watch->GetComponent<engine::Button>()) button->interactable = loaded;
    if (engine::Text* caption = TextOf(Child(watch, 0)))
        caption->color = loaded ? kWatchReady : kWatchUnavailable;
}

void MainMenu::CloseFreeHint() {
    Click();
    PopOut(freeHintPanel);
}

void MainMenu::GetFreeHint() {
    Click();
    engine::KeyValueStore& store = GetWorld().Store();
    // Credited before the video is asked for, whatever becomes of it.
    store.SetInt(key::HintBalance, store.GetInt(key::HintBalance) + 1);
    // A balance of 3 is stored, saved and displayed as 4 before Show is called, so no step of the
    // credit waits for an event from the video.
    store.Save();
    WriteHintBalance();
    PopOut(freeHintPanel);
    RewardedVideoOf(GetWorld()).Show();
}

// [SECTION] Exit

void MainMenu::Exit() {
    Click();
    PopIn(exitPanel);
}

void MainMenu::ExitYes() {
    GetWorld().RequestQuit();
}

void MainMenu::ExitNo() {
    Click();
    PopOut(exitPanel);
}

void MainMenu::OnApplicationQuit() {
    engine::KeyValueStore& store = GetWorld().Store();
    store.SetString(key::MusicStarted, "");
    store.Save();
}

// [SECTION] Panels, sounds and the back request

void MainMenu::OnStep() {
    // Handled ahead of the input checks, which return early on a frame without a back request and
    // would otherwise keep the note on screen.
    if (Shown(lockedNote) && GetWorld().Time() >= lockedNoteUntil) {
        SetShown(lockedNote, false);
        SetShown(selectTitle, true);
    }
    const auto* input = GetWorld().GetService<engine::InputSystem>();
    if (!input || !input->GetPointer().backThisFrame) return;
    // Nothing open over the main buttons: the back request asks whether to leave the game.
    if (!CloseTopPanel() && Shown(mainButtons)) Exit();
}

bool MainMenu::CloseTopPanel() {
    // The panel on top goes first; the level selection, under them all, last.
    if (privacyPanel && privacyPanel->Shown()) {
        // This panel has a Close of its own instead of a menu handler, so it stands outside the
        // table below.
        privacyPanel->Close();
        return true;
    }
    // The order is the closing priority, and one request closes one panel. With the load
    // confirmation over the level selection, the first back closes the confirmation and the second
    // the selection, bringing back the main buttons. Each entry names the handler its panel
    // already uses, so click and side effects stay the same. A new panel needs an entry here, or a
    // back request passes it by.
    const std::pair<const engine::Handle<engine::SceneObject>*, void (MainMenu::*)()> panels[] = {
        {&loadPanel, &MainMenu::NoLoad},
        {&exitPanel, &MainMenu::ExitNo},
        {&freeHintPanel, &MainMenu::CloseFreeHint},
        {&optionsPanel, &MainMenu::CloseOptions},
        {&levelSelection, &MainMenu::CloseSelectLevel}};
    for (const auto& [panel, close] : panels)
        if (Shown(*panel)) {
            (this->*close)();
            return true;
        }
    return false;
}

// An empty handle counts as not shown, so a panel absent from the scene is skipped by the back
// request.
bool MainMenu::Shown(const engine::Handle<engine::SceneObject>& panel) const {
    return panel && panel->ActiveSelf();
}

void MainMenu::PopIn(const engine::Handle<engine::SceneObject>& panel) {
    if (panel) PanelAnimation::PopIn(*panel);
}

void MainMenu::PopOut(const engine::Handle<engine::SceneObject>& panel) {
    if (panel) PanelAnimation::PopOut(*this, *panel);
}

void MainMenu::PlaySound(engine::AudioClipRef sound) {
    if (soundObject) PooledSound::PlaySound(*this, *soundObject, sound, kSoundLifetime);
}

// A missing clip, or in PlaySound a missing template, just means silence, so handlers can call
// this without a test.
void MainMenu::Click() {
    if (clickSound) PlaySound(clickSound);
}

} // namespace game
