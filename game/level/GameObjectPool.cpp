/*
 * Hands out cached copies of template objects and takes them back instead of destroying them.
 * OnEarlyCreate registers the pool as the world's service, fills the caches and maps the id of
 * each cached object to whether it is in use. Spawn and Unspawn find the pool through that service
 * and fall back to plain creation and destruction when it cannot serve the object.
 */
#include "game/level/GameObjectPool.h"

#include "engine/core/World.h"

namespace game {

GameObjectPool::~GameObjectPool() {
    engine::World& world = Owner().GetWorld();
    // Another pool may have registered since, and its registration must survive the end of this
    // one.
    if (world.GetService<GameObjectPool>() == this) world.SetService<GameObjectPool>(nullptr);
}

void GameObjectPool::OnEarlyCreate() {
    engine::World& world = GetWorld();
    world.SetService<GameObjectPool>(this);
    std::size_t total = 0;
    for (const ObjectCache& cache : caches) total += static_cast<std::size_t>(cache.cacheSize);
    activeCachedObjects.clear();
    activeCachedObjects.reserve(total);
    for (ObjectCache& cache : caches) {
        cache.Initialize(world);
        for (const auto& object : cache.objects) activeCachedObjects.emplace(object.Id(), false);
    }
}

GameObjectPool* GameObjectPool::Current(const engine::World& world) { return world.GetService<GameObjectPool>(); }

engine::SceneObject& GameObjectPool::Spawn(const engine::SceneObject& templateObject, glm::vec3 position,
                                           glm::quat rotation) {
    engine::World& world = templateObject.GetWorld();
    if (GameObjectPool* pool = Current(world)) {
        // The last cache for the template serves: a later cache shadows an earlier one.
        ObjectCache* serving = nullptr;
        for (ObjectCache& cache : pool->caches)
            if (cache.templateObject == &templateObject) serving = &cache;
        if (serving) {
            if (engine::SceneObject* object = serving->GetNextObjectInCache(*pool)) {
                // Placed before it is switched on, so it does not become active where it was last
                // left.
                object->SetPosition(position);
                object->SetRotation(rotation);
                object->SetActive(true);
                pool->activeCachedObjects[object->Id()] = true;
                return *object;
            }
        }
    }
    return world.Instantiate(templateObject, position, rotation);
}

void GameObjectPool::Unspawn(engine::SceneObject& objectToDestroy) {
    engine::World& world = objectToDestroy.GetWorld();
    GameObjectPool* pool = Current(world);
    // An id missing from the map belongs to an object the pool did not cache, such as one Spawn
    // instantiated because the cache had none to give.
    if (pool && pool->activeCachedObjects.contains(objectToDestroy.Id())) {
        pool->GiveBack(objectToDestroy);
        return;
    }
    world.Destroy(objectToDestroy);
}

void GameObjectPool::GiveBack(engine::SceneObject& object) {
    object.SetActive(false);
    activeCachedObjects[object.Id()] = false;
}

} // namespace game
