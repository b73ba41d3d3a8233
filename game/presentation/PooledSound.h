#pragma once
// Sound effects: each plays on a sound object taken from the scene's pool at the caller's place
// and goes back to the pool a fixed time later, which cuts off a longer clip.
#include <string_view>

#include "engine/audio/AudioClipRef.h"
#include "engine/core/SceneObject.h"

namespace game {

class PooledSound {
public:
    static constexpr std::string_view kReturnRoutine = "DestroyMusic";

    // Plays `sound` once at the stored effects volume on an instance of `soundObject` (a template
    // with an audio source); the instance goes back `lifetime` seconds later by a routine of `owner`.
    static void PlaySound(engine::Component& owner, const engine::SceneObject& soundObject,
                          engine::AudioClipRef sound, float lifetime);
    static engine::Routine ReturnLater(engine::Handle<engine::SceneObject> instance, float lifetime);
};

} // namespace game
