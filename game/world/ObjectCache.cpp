/*
 * Fills a ring with hidden copies of a template and hands them out from a moving cursor.
 * Initialize must run before the first request, because the search indexes the slots directly.
 * Whether a copy is free is read from its own active state, not from the pool's map.
 */
#include "game/world/ObjectCache.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/world/ObjectPool.h"

namespace game {

void ObjectCache::Initialize(engine::World& world) {
    objects.assign(static_cast<std::size_t>(cacheSize), nullptr);
    for (int i = 0; i < cacheSize; ++i) {
        engine::SceneObject& copy = world.Instantiate(*templateObject);
        copy.SetActive(false);
        copy.SetName(copy.GetName() + std::to_string(i));
        objects[static_cast<std::size_t>(i)] = copy;
    }
}

engine::SceneObject* ObjectCache::GetNextObjectInCache(ObjectPool& pool) {
    engine::SceneObject* object = nullptr;
    // Stops with the cursor on a free slot, or after a full lap with the cursor back where it
    // began and object holding the last slot looked at. With three slots all out and the cursor at
    // 1, it visits 1, 2 and 0, so slot 0 is reused.
    for (int tries = 0; tries < cacheSize; ++tries) {
        object = objects[static_cast<std::size_t>(cacheIndex)].Get();
        if (object && !object->ActiveSelf()) break;
        cacheIndex = (cacheIndex + 1) % cacheSize;
    }
    if (object && object->ActiveSelf()) {
        // A development note for the level author: this cache is too small for the level.
        engine::Log::Write("Spawn of ", templateObject->GetName(), " exceeds cache size of ", cacheSize,
                           "! Reusing already active object. (", object->GetName(), ")");
        // Hides the instance and marks it free first, so the caller's activation is a real change
        // from hidden to shown.
        pool.GiveBack(*object);
    }
    // Steps past the slot just handed out, so reuse rotates through the ring. The result is null
    // if the last slot visited was empty; Spawn then makes a fresh copy.
    cacheIndex = (cacheIndex + 1) % cacheSize;
    return object;
}

} // namespace game
