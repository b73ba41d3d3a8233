#include "game/presentation/PooledSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/level/ObjectPool.h"
#include "game/world/StoreKeys.h"

namespace game {

void PooledSound::PlaySound(engine::Component& owner, const engine::SceneObject& audioPrefab,
                            engine::AudioClipRef sound, float lifetime) {
    const engine::SceneObject& place = owner.Owner();
    engine::SceneObject& instance = ObjectPool::Spawn(audioPrefab, place.Position(), place.Rotation());
    if (auto* source = instance.GetComponent<engine::AudioSource>()) {
        source->clip = sound;
        source->volume = owner.GetWorld().Store().GetFloat(key::SoundVolume);
        source->Play();
    }
    owner.StartRoutine(kReturnRoutine, DestroyMusic(instance, lifetime));
}

engine::Routine PooledSound::DestroyMusic(engine::Handle<engine::SceneObject> sound, float lifetime) {
    co_await engine::WaitSeconds(lifetime);
    if (!sound) co_return;
    // A hidden object would go on sounding: the clip is cut here.
    if (auto* source = sound->GetComponent<engine::AudioSource>()) source->Stop();
    ObjectPool::Unspawn(*sound);
}

} // namespace game
