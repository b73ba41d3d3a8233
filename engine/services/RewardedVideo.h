#pragma once
// The rewarded-video service: the five requests the game makes of it and the seven events it
// reports. The game's own implementation plays a short clip of ours in-process; nothing here
// opens a network connection.
#include <string>
#include <string_view>

#include "engine/core/Handle.h"

namespace engine {

class Component;

// Receives the service's events. Each handler ignores its event unless overridden: the game never
// waits for the outcome of a video.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void OnRewardedVideoLoaded(bool /*loaded*/) {}
    virtual void OnRewardedVideoFailedToLoad() {}
    virtual void OnRewardedVideoShown() {}
    virtual void OnRewardedVideoFinished(double /*amount*/, std::string_view /*name*/) {}
    virtual void OnRewardedVideoClosed(bool /*finished*/) {}
    virtual void OnRewardedVideoExpired() {}
    virtual void OnRewardedVideoClicked() {}
};

class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;
    // Yes or no at the moment of asking.
    virtual bool IsLoaded() const = 0;
    // Plays a video over the running scene, which keeps running underneath.
    virtual void Show() = 0;
    virtual void DisableLocationPermissionCheck() = 0;
    // `applicationKey` is the build setting of 48 lowercase hexadecimal characters.
    virtual void Initialize(std::string_view applicationKey) = 0;
    // The listener is a component: a handle, so that a listener gone with its scene is never called.
    virtual void SetListener(Handle<Component> listener) = 0;
};

} // namespace engine
