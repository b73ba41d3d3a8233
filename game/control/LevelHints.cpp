/*
 * Spends, grants and counts a level's hints, with the numbers kept in the key-value store.
 * OnCreate hides the markers and finds what shows the balance; after that Offer either passes on
 * to Reveal, which spends one hint, or opens the free hint panel, answered by AcceptFreeHint or
 * DeclineFreeHint. Panels and sounds go through the controller found in OnCreate. The balance is
 * not cached here but read from the store each time, so a change has to be stored before
 * WriteHintBalance copies it into the labels.
 */
#include "game/control/LevelHints.h"

#include "engine/core/World.h"
#include "engine/services/BuildSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/control/LevelController.h"
#include "game/menu/FixedTexts.h"
#include "game/menu/Language.h"
#include "game/menu/LanguageChoice.h"
#include "game/menu/NotLoadedVideo.h"
#include "game/presentation/HintMarker.h"
#include "game/world/GeneratedPlay.h"
#include "game/world/ListPick.h"
#include "game/world/StoreKeys.h"
#include "game/world/Tags.h"

namespace game {

namespace {

engine::SceneObject* ChildAt(engine::SceneObject* object, std::size_t index) {
    return object && index < object->ChildCount() ? &object->Child(index) : nullptr;
}

engine::Text* TextOf(engine::SceneObject* object) {
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

} // namespace

void LevelHints::OnCreate() {
    engine::World& world = GetWorld();
    completedKey_ = ResultKey(world, key::LevelCompleted);
    hintsKey_ = ResultKey(world, key::LevelHints);
    // Has to come before WriteHintBalance, which reaches the side menu through this handle.
    // Without a controller the side menu's label, the offer panel and the hint sound are skipped.
    if (auto* found = Owner().GetComponent<LevelController>()) controller_ = *found;

    PrepareRewardedVideo();
    hintBalancePanel = world.Find("QuickHints");
    WriteHintBalance();

    std::vector<engine::SceneObject*> markers;
    world.FindAllWithTag(tag::HintMarker, markers);
    hintMarkers.assign(markers.begin(), markers.end());
    // A copy, because Reveal shortens hiddenMarkers with each hint while hintMarkers keeps the
    // full set.
    hiddenMarkers = hintMarkers;
    for (const auto& marker : hiddenMarkers)
        if (marker) marker->SetActive(false);
}

engine::RewardedVideoService* LevelHints::Video() const {
    return GetWorld().GetService<engine::RewardedVideoService>();
}

void LevelHints::PrepareRewardedVideo() {
    engine::RewardedVideoService* video = Video();
    // Nothing is prepared without a video service, with a loaded video, or with a balance above
    // the limit: 15 still prepares one, 16 does not. Starting well above zero gives the video time
    // to load before the balance runs out.
    if (!video || GetWorld().Store().GetInt(key::HintBalance) > kVideoPreparationBalance || video->IsLoaded())
        return;
    const auto* settings = GetWorld().GetService<engine::BuildSettings>();
    video->DisableLocationPermissionCheck();
    video->Initialize(settings ? settings->adAppKey : std::string());
    video->SetListener(engine::Handle<engine::Component>(*this));
}

void LevelHints::WriteHintBalance() {
    const std::string text =
        std::string(FixedTextFor(FixedText::HintBalance, LanguageNow(GetWorld().Store()))) +
        std::to_string(GetWorld().Store().GetInt(key::HintBalance));
    // The side menu's sixth child and the hint panel's second child show the balance.
    engine::SceneObject* sideMenu = controller_ ? controller_->sideMenu.Get() : nullptr;
    // Each label is looked up on its own, so a missing menu, child or text component does not keep
    // the other from being written.
    if (engine::Text* label = TextOf(ChildAt(sideMenu, 5))) label->text = text;
    if (engine::Text* label = TextOf(ChildAt(hintBalancePanel.Get(), 1))) label->text = text;
}

engine::SceneObject* LevelHints::FreeHintOffer() const {
    return controller_ ? controller_->freeHintOffer.Get() : nullptr;
}

bool LevelHints::Completed() const {
    return GetWorld().Store().GetString(completedKey_) == stored::Yes;
}

void LevelHints::CountHintInLevel() {
    // The controller is told even in a completed level; only the stored count stops there.
    if (LevelController* level = controller_.Get()) level->HintTaken();
    if (Completed()) return;
    engine::KeyValueStore& store = GetWorld().Store();
    store.SetInt(hintsKey_, store.GetInt(hintsKey_) + 1);
    store.Save();
}

void LevelHints::Offer() {
    // Read at each request, so a free hint just accepted is spent by the next one instead of being
    // offered again.
    if (GetWorld().Store().GetInt(key::HintBalance) > 0) return Reveal();
    engine::SceneObject* offer = FreeHintOffer();
    if (controller_) controller_->PopIn(controller_->freeHintOffer);
    // Read once for both the button and its label, so the two agree; having no service counts as
    // not loaded.
    const bool loaded = Video() && Video()->IsLoaded();
    // The offer's body holds the accept button as its fourth child, its label as its first.
    engine::SceneObject* accept = ChildAt(ChildAt(offer, 1), 3);
    if (auto* button = accept ? accept->GetComponent<engine::Button>() : nullptr)
        button->interactable = loaded;
    if (engine::Text* label = TextOf(ChildAt(accept, 0)))
        label->color = loaded ? kWatchReady : kWatchUnavailable;
}

void LevelHints::Reveal() {
    // Checked before anything is stored, so a request with no marker left costs no hint.
    if (hiddenMarkers.empty()) return;
    engine::KeyValueStore& store = GetWorld().Store();
    const std::size_t index = PickIndex(GetWorld().GetRandom(), hiddenMarkers.size());
    const engine::Handle<engine::SceneObject> marker = hiddenMarkers[index];
    if (marker) {
        marker->SetActive(true);
        if (auto* grows = marker->GetComponent<HintMarker>()) grows->Reveal();
    }
    if (controller_) controller_->PlaySound(LevelSound::Hint);
    hiddenMarkers.erase(hiddenMarkers.begin() + static_cast<std::ptrdiff_t>(index));
    if (!Completed()) store.SetInt(hintsKey_, store.GetInt(hintsKey_) + 1);
    // Offer, the only caller, has just found the balance above zero, so this cannot go negative: 1
    // becomes 0, and the next Offer opens the panel.
    store.SetInt(key::HintBalance, store.GetInt(key::HintBalance) - 1);
    WriteHintBalance();
    store.Save();
}

void LevelHints::AcceptFreeHint() {
    // With no video service the show is skipped and the rest still runs, so the balance grows by
    // one either way.
    if (engine::RewardedVideoService* video = Video()) video->Show();
    engine::KeyValueStore& store = GetWorld().Store();
    store.SetInt(key::HintBalance, store.GetInt(key::HintBalance) + 1);
    store.Save();
    WriteHintBalance();
    DeclineFreeHint();
    CountHintInLevel();
}

void LevelHints::DeclineFreeHint() {
    if (controller_) controller_->PopOut(controller_->freeHintOffer);
}

} // namespace game
