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
    // Each effect holds its sound object for two seconds; a burst of drops, lit targets, swaps or
    // clicks stays within this many.
    static constexpr int kSoundObjects = 16;

    // Gives the scene's pool its ring of `soundObject`s, so that no effect makes a scene object
    // during play: every part that plays effects calls it at its creation.
    static void Prepare(engine::SceneObject& soundObject);

    // Plays `sound` once at the stored effects volume on an instance of `soundObject` (a template
    // with an audio source); the instance goes back `lifetime` seconds later by a routine of `owner`.
    static void PlaySound(engine::Component& owner, const engine::SceneObject& soundObject,
                          engine::AudioClipRef sound, float lifetime);
    static engine::Routine ReturnLater(engine::Handle<engine::SceneObject> instance, float lifetime);
};

} // namespace game
