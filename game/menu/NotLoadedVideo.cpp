#include "game/menu/NotLoadedVideo.h"

#include "engine/core/World.h"

namespace game {

engine::RewardedVideoService& RewardedVideoOf(engine::World& world) {
    // Stateless, so one instance serves every run.
    static NotLoadedVideo notLoaded;
    auto* service = world.GetService<engine::RewardedVideoService>();
    return service ? *service : notLoaded;
}

} // namespace game
