/*
 * Plays a sound effect by borrowing an object from the pool, setting its audio source and starting
 * a timed routine that gives it back. Prepare fills the pool beforehand; PlaySound then works
 * either way, because Spawn makes a fresh copy when there is no ring.
 */
#include "game/presentation/PooledSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/world/ObjectPool.h"
#include "game/world/StoreKeys.h"

namespace game {

void PooledSound::Prepare(engine::SceneObject& soundObject) {
    ObjectPool::Reserve(soundObject, kSoundObjects);
}

void PooledSound::PlaySound(engine::Component& owner, const engine::SceneObject& soundObject,
                            engine::AudioClipRef sound, float lifetime) {
    const engine::SceneObject& place = owner.Owner();
    engine::SceneObject& instance = ObjectPool::Spawn(soundObject, place.Position(), place.Rotation());
    if (auto* source = instance.GetComponent<engine::AudioSource>()) {
        source->clip = sound;
        // Read at every play, so a changed setting reaches the next sound, not one already
        // playing.
        source->volume = owner.GetWorld().Store().GetFloat(key::SoundVolume);
        source->Play();
    }
    owner.StartRoutine(kReturnRoutine, ReturnLater(instance, lifetime));
}

engine::Routine PooledSound::ReturnLater(engine::Handle<engine::SceneObject> instance, float lifetime) {
    co_await engine::WaitSeconds(lifetime);
    // The instance may be gone after the wait, so the handle is tested before use.
    if (!instance) co_return;
    // A hidden object would go on sounding: the clip is cut here.
    if (auto* source = instance->GetComponent<engine::AudioSource>()) source->Stop();
    ObjectPool::Unspawn(*instance);
}

} // namespace game
