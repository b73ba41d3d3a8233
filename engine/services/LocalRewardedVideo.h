#pragma once
// The rewarded-video service answered in-process: no network, no third party. Initialising it
// prepares a clip (a tree of objects that a builder makes, kept across scene loads and hidden);
// a short moment later the video counts as loaded. Showing it activates the clip over the running
// scene; the clip reports back when the player closes it, and the next clip is prepared.
//
// A mode stands in for what a real network does to players without videos: a service that never
// loads one, and one that loads but cannot show.
#include <functional>
#include <string_view>

#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"
#include "engine/services/RewardedVideo.h"

namespace engine {

class SceneObject;
class World;

class LocalRewardedVideo : public RewardedVideoService, public FrameSystem {
public:
    enum class Mode { Plays, NeverLoads, FailsToShow };
    // "never" and "fail" name the two failing modes; anything else plays.
    static Mode ModeNamed(std::string_view name);

    // Seconds from initialisation (or from the end of a clip) until the next clip is loaded.
    static constexpr double kPreparation = 0.5;
    // What a finished clip earns, as the events report it.
    static constexpr double kRewardAmount = 1.0;
    static constexpr std::string_view kRewardName = "hint";

    // Makes the clip's objects, inactive; a null handle when it cannot.
    using ClipBuilder = std::function<Handle<SceneObject>(World&)>;

    LocalRewardedVideo(World& world, Mode mode, ClipBuilder build);
    ~LocalRewardedVideo() override;
    LocalRewardedVideo(const LocalRewardedVideo&) = delete;
    LocalRewardedVideo& operator=(const LocalRewardedVideo&) = delete;

    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override;
    void DisableLocationPermissionCheck() override {}
    void Initialize(std::string_view applicationKey) override;
    void SetListener(Handle<Component> listener) override { listener_ = listener; }

    // Called by the clip when the player closes it; `finished` once it has run to its end.
    void ClipClosed(bool finished);
    bool Playing() const { return state_ == State::Playing; }

    void InputPhase(World& world) override;

private:
    enum class State { Uninitialised, Preparing, Loaded, Playing, Unavailable };
    RewardedVideoListener* Listener() const;
    void PrepareNext();

    World& world_;
    Mode mode_;
    ClipBuilder build_;
    State state_ = State::Uninitialised;
    double readyAt_ = 0.0;
    Handle<SceneObject> clip_;
    Handle<Component> listener_;
};

} // namespace engine
