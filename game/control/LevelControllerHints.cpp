// The level controller's hints and view turns.
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/control/LevelController.h"
#include "game/presentation/HintMarker.h"
#include "game/world/ListPick.h"
#include "game/world/StoreKeys.h"

namespace game {

namespace {

// Null comes back for a null object or an index past the end, so calls can be nested:
// ChildAt(ChildAt(offer, 1), 3) gives null when either step is missing.
engine::SceneObject* ChildAt(engine::SceneObject* object, std::size_t index) {
    return object && index < object->ChildCount() ? &object->Child(index) : nullptr;
}

} // namespace

// [SECTION] Hints

engine::RewardedVideoService* LevelController::Video() const {
    return GetWorld().GetService<engine::RewardedVideoService>();
}

void LevelController::CountHintInLevel() {
    // Set before the completed check, so a replay of a completed level still marks the visit while
    // the stored hint count stays as it was.
    hintTaken_ = true;
    if (Completed()) return;
    engine::KeyValueStore& store = GetWorld().Store();
    store.SetInt(hintsKey_, store.GetInt(hintsKey_) + 1);
    store.Save();
}

void LevelController::SetQuest() {
    engine::KeyValueStore& store = GetWorld().Store();
    const int balance = store.GetInt(key::HintBalance);
    // An empty balance ends in the offer: the panel opens, its button and label follow the video's
    // state, and the return leaves markers and hint count untouched. Without a video service the
    // button is disabled as well.
    if (balance <= 0) {
        PopIn(freeHintOffer);
        const bool loaded = Video() && Video()->IsLoaded();
        // The offer's body holds the accept button as its fourth child, its label as its first.
        engine::SceneObject* accept = ChildAt(ChildAt(freeHintOffer.Get(), 1), 3);
        if (auto* button = accept ? accept->GetComponent<engine::Button>() : nullptr)
            button->interactable = loaded;
        if (engine::SceneObject* label = ChildAt(accept, 0))
            if (auto* text = label->GetComponent<engine::Text>())
                text->color = loaded ? kOfferLabelLoaded : kOfferLabelMissing;
        return;
    }
    // With no marker left to show, returning here keeps a hint from being spent.
    if (hiddenMarkers.empty()) return;
    const std::size_t index = PickIndex(GetWorld().GetRandom(), hiddenMarkers.size());
    const engine::Handle<engine::SceneObject> marker = hiddenMarkers[index];
    if (marker) {
        marker->SetActive(true);
        if (auto* grows = marker->GetComponent<HintMarker>()) grows->Reveal();
    }
    PlaySound(LevelSound::Hint);
    hiddenMarkers.erase(hiddenMarkers.begin() + static_cast<std::ptrdiff_t>(index));
    // Only the level's count stops at completion; the balance drops in replays too, for instance
    // from 3 to 2.
    if (!Completed()) store.SetInt(hintsKey_, store.GetInt(hintsKey_) + 1);
    store.SetInt(key::HintBalance, balance - 1);
    WriteHintBalance();
    store.Save();
}

void LevelController::YesReward() {
    // The hint is given at once, whatever becomes of the video.
    if (engine::RewardedVideoService* video = Video()) video->Show();
    engine::KeyValueStore& store = GetWorld().Store();
    // The gift goes into the balance and shows no marker yet: 0 becomes 1, so the next SetQuest
    // gets past the offer.
    store.SetInt(key::HintBalance, store.GetInt(key::HintBalance) + 1);
    store.Save();
    WriteHintBalance();
    PopOut(freeHintOffer);
    CountHintInLevel();
}

void LevelController::NoReward() {
    PopOut(freeHintOffer);
}

// [SECTION] View turns

void LevelController::RotateForwardTime(engine::Handle<engine::SceneObject>) {
    // Disabled before the routine starts, so a second press cannot begin another turn while this
    // one runs; Turn enables the buttons again at its end.
    SetViewButtons(false);
    StartRoutine("RotateForward", Turn(1));
}

void LevelController::RotateBackTime(engine::Handle<engine::SceneObject>) {
    SetViewButtons(false);
    // Three steps forward modulo 4 make one step back: from 0 to 3, from 2 to 1. A step of -1
    // would give the index -1 from 0, since % keeps the sign.
    StartRoutine("RotateBack", Turn(3));
}

engine::Routine LevelController::Turn(int viewpointStep) {
    viewpoint = (viewpoint + viewpointStep) % 4;
    const Viewpoint& target = kViewpoints[viewpoint];
    engine::TweenSystem& tweens = GetWorld().Tweens();
    tweens.MoveLocal(Owner(), target.position, kTurnTime);
    // Each angle turns the short way, so every turn is a quarter turn.
    tweens.RotateLocal(Owner(), target.rotation, kTurnTime);
    // Waits as long as the tweens were given, so the buttons stay disabled for the length of the
    // turn.
    co_await engine::WaitSeconds(kTurnTime);
    SetViewButtons(true);
}

void LevelController::SetViewButtons(bool interactable) {
    for (const auto& object : {viewRightButton, viewLeftButton})
        if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
            button->interactable = interactable;
}

} // namespace game
