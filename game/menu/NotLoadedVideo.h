#pragma once
// The rewarded-video service a run has, or, when none is installed, one that never has a video
// loaded: the free hint then shows its watch button inert, which is how an unavailable video
// looks to the player anyway.
#include "engine/services/RewardedVideo.h"

namespace engine {
class World;
}

namespace game {

class NotLoadedVideo : public engine::RewardedVideoService {
public:
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void DisableLocationPermissionCheck() override {}
    void Initialize(std::string_view) override {}
    void SetListener(engine::Handle<engine::Component>) override {}
};

// The world's rewarded-video service, or a never-loaded one.
engine::RewardedVideoService& RewardedVideoOf(engine::World& world);

} // namespace game
