#pragma once
// The rewarded-video service a run has, or, when none is installed, one that never has a video
// loaded: the free hint then shows its watch button inert, which is how an unavailable video
// looks to the player anyway.
#include <glm/vec4.hpp>

#include "engine/services/RewardedVideo.h"

namespace engine {
class World;
}

namespace game {

// How the button that asks for a video reads: bright while one is loaded, grey while none is.
inline constexpr glm::vec4 kWatchReady{0.675f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kWatchUnavailable{0.5f, 0.5f, 0.5f, 1.0f};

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
