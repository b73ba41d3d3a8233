/*
 * Hands out instances from per-template rings and takes them back, falling back to plain creation
 * and destruction for objects outside the rings. The static calls find the pool through the
 * template's or object's world, so callers need no reference to it. The id map decides in Unspawn
 * whether an object is hidden for reuse or destroyed, so each ring instance must be entered there.
 */
#include "game/world/ObjectPool.h"

#include "engine/core/World.h"

namespace game {

ObjectPool::~ObjectPool() {
    engine::World& world = Owner().GetWorld();
    // A newer pool may already have taken over the service; the test keeps this one from clearing
    // it.
    if (world.GetService<ObjectPool>() == this) world.SetService<ObjectPool>(nullptr);
}

void ObjectPool::OnEarlyCreate() {
    engine::World& world = GetWorld();
    world.SetService<ObjectPool>(this);
    std::size_t total = 0;
    for (const ObjectCache& cache : caches)
        total += static_cast<std::size_t>(cache.cacheSize);
    activeCachedObjects.clear();
    // Sized for all the rings at once, so filling the map does not rehash it.
    activeCachedObjects.reserve(total);
    for (ObjectCache& cache : caches) {
        cache.Initialize(world);
        for (const auto& object : cache.objects)
            activeCachedObjects.emplace(object.Id(), false);
    }
}

ObjectPool* ObjectPool::Current(const engine::World& world) {
    return world.GetService<ObjectPool>();
}

engine::SceneObject& ObjectPool::Spawn(const engine::SceneObject& templateObject, glm::vec3 position,
                                       glm::quat rotation) {
    engine::World& world = templateObject.GetWorld();
    if (ObjectPool* pool = Current(world)) {
        // The last cache for the template serves: a later cache shadows an earlier one.
        ObjectCache* serving = nullptr;
        for (ObjectCache& cache : pool->caches)
            if (cache.templateObject == &templateObject) serving = &cache;
        if (serving) {
            if (engine::SceneObject* object = serving->GetNextObjectInCache(*pool)) {
                // The pose is set while the instance is still hidden, so it does not appear at the
                // place of its last use.
                object->SetPosition(position);
                object->SetRotation(rotation);
                object->SetActive(true);
                pool->activeCachedObjects[object->Id()] = true;
                return *object;
            }
        }
    }
    // This copy is not entered in the map, which is how Unspawn later knows to destroy it.
    return world.Instantiate(templateObject, position, rotation);
}

void ObjectPool::Reserve(engine::SceneObject& templateObject, int count) {
    engine::World& world = templateObject.GetWorld();
    ObjectPool* pool = Current(world);
    if (!pool) return;
    // An existing ring is kept at its own size, whatever count asks for, so repeated calls from
    // several parts add nothing.
    for (const ObjectCache& cache : pool->caches)
        if (cache.templateObject == &templateObject) return;
    // Growing the vector may move the other caches, so no pointer or reference to one may be held
    // across this call.
    ObjectCache& cache = pool->caches.emplace_back();
    cache.templateObject = templateObject;
    cache.cacheSize = count;
    cache.Initialize(world);
    for (const auto& object : cache.objects)
        pool->activeCachedObjects.emplace(object.Id(), false);
}

void ObjectPool::Unspawn(engine::SceneObject& objectToDestroy) {
    engine::World& world = objectToDestroy.GetWorld();
    ObjectPool* pool = Current(world);
    // Tests membership, not the stored flag, so an instance that is already free is hidden again
    // rather than destroyed.
    if (pool && pool->activeCachedObjects.contains(objectToDestroy.Id())) {
        pool->GiveBack(objectToDestroy);
        return;
    }
    world.Destroy(objectToDestroy);
}

void ObjectPool::GiveBack(engine::SceneObject& object) {
    object.SetActive(false);
    activeCachedObjects[object.Id()] = false;
}

} // namespace game
