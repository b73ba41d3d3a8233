/*
 * Takes a video through its states: PrepareNext sets a time, InputPhase builds the clip once that
 * time has come, Show activates it, and ClipClosed hides it and prepares the next. Calls that do
 * not suit the current state are ignored. Unavailable is final, as no method leads out of it.
 */
#include "engine/services/LocalRewardedVideo.h"

#include "engine/core/World.h"

namespace engine {

LocalRewardedVideo::Mode LocalRewardedVideo::ModeNamed(std::string_view name) {
    if (name == "never") return Mode::NeverLoads;
    if (name == "fail") return Mode::FailsToShow;
    return Mode::Plays;
}

LocalRewardedVideo::LocalRewardedVideo(World& world, Mode mode, ClipBuilder build)
    : world_(world), mode_(mode), build_(std::move(build)) {
    world_.AddSystem(*this);
}

LocalRewardedVideo::~LocalRewardedVideo() {
    world_.RemoveSystem(*this);
}

RewardedVideoListener* LocalRewardedVideo::Listener() const {
    // Null also when the component does not implement the listener interface, so each report tests
    // the result.
    return dynamic_cast<RewardedVideoListener*>(listener_.Get());
}

void LocalRewardedVideo::Initialize(std::string_view) {
    // A second initialisation (every level may ask) changes nothing.
    if (state_ == State::Uninitialised) PrepareNext();
}

void LocalRewardedVideo::PrepareNext() {
    state_ = State::Preparing;
    // Prepared at 12.0 s, the clip is built in the first input phase at or after 12.5 s.
    readyAt_ = world_.Time() + kPreparation;
}

void LocalRewardedVideo::InputPhase(World& world) {
    if (state_ != State::Preparing || world.Time() < readyAt_) return;
    if (mode_ != Mode::NeverLoads) {
        if (clip_) world.Destroy(*clip_);
        clip_ = build_ ? build_(world) : Handle<SceneObject>();
    }
    // Covers two cases: a builder that is absent or gave nothing, and NeverLoads, where no clip
    // was ever built.
    if (!clip_) {
        state_ = State::Unavailable;
        if (auto* listener = Listener()) listener->OnRewardedVideoFailedToLoad();
        return;
    }
    state_ = State::Loaded;
    if (auto* listener = Listener()) listener->OnRewardedVideoLoaded(true);
}

void LocalRewardedVideo::Show() {
    if (state_ != State::Loaded) return;
    if (mode_ == Mode::FailsToShow || !clip_) {
        if (auto* listener = Listener()) listener->OnRewardedVideoClosed(false);
        return;
    }
    // Set before the listener is told, so that Playing() already answers true inside its handler.
    state_ = State::Playing;
    clip_->SetActive(true);
    if (auto* listener = Listener()) listener->OnRewardedVideoShown();
}

void LocalRewardedVideo::ClipClosed(bool finished) {
    if (state_ != State::Playing) return;
    if (clip_) clip_->SetActive(false);
    if (auto* listener = Listener()) {
        if (finished) listener->OnRewardedVideoFinished(kRewardAmount, kRewardName);
        // The finished event may have ended the listener's scene; ask for it again.
        if (auto* still = Listener()) still->OnRewardedVideoClosed(finished);
    }
    // Comes after the events, so a Show called from one of those handlers still finds the state
    // Playing and does nothing.
    PrepareNext();
}

} // namespace engine
