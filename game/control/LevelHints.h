#pragma once
// The hints of a level, beside the level controller on the main camera: a hint spends one of the
// player's balance to show one more of the level's hint markers (the last line's marker last);
// with an empty balance it offers a free one for a rewarded video, which is given as soon as the
// player accepts. It writes the balance where the level shows it and counts the hints taken in
// the level until its first completion.
//
// It listens to the rewarded video and ignores its events: the free hint is given when accepted.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/services/RewardedVideo.h"

namespace game {

class LevelController;

class LevelHints : public engine::Component, public engine::RewardedVideoListener {
public:
    static constexpr std::string_view kTypeName = "LevelHints";
    // The balance up to which a level prepares a rewarded video.
    static constexpr int kVideoPreparationBalance = 15;

    std::vector<engine::Handle<engine::SceneObject>> hiddenMarkers; // hint markers not yet shown
    std::vector<engine::Handle<engine::SceneObject>> hintMarkers;   // every object tagged "quest"
    engine::Handle<engine::SceneObject> hintBalancePanel;

    static void Describe(engine::TypeBuilder<LevelHints>& type) {
        type.Operation("SetQuest", &LevelHints::Offer)
            .Operation("YesReward", &LevelHints::AcceptFreeHint)
            .Operation("NoReward", &LevelHints::DeclineFreeHint);
    }

    // Reveals one more marker for one hint of the balance, or offers a free hint when it is empty.
    void Offer();
    // The free hint: the video is shown and the hint is given at once, whatever becomes of it.
    void AcceptFreeHint();
    void DeclineFreeHint();

protected:
    // After the controller beside it, whose side menu and free hint offer it writes into.
    void OnCreate() override;

private:
    void Reveal();
    void WriteHintBalance();
    void PrepareRewardedVideo();
    engine::RewardedVideoService* Video() const;
    engine::SceneObject* FreeHintOffer() const;
    void CountHintInLevel();
    bool Completed() const;

    engine::Handle<LevelController> controller_;
    std::string completedKey_;
    std::string hintsKey_;
};

} // namespace game
