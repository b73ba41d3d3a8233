#pragma once
// Keeps a fixed ring of instances per template, made in the scene's early creation, and hands
// them out and takes them back so that play never creates or destroys piece and sound objects.
// The pool of the running scene is the world's ObjectPool service: the pool whose early
// creation ran last sets it, and it is cleared when that pool goes with its scene.
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "game/world/ObjectCache.h"

namespace game {

class ObjectPool : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ObjectPool";

    std::vector<ObjectCache> caches;
    // Every instance of the pool: true while it is out, false while it is free. All are entered
    // at early creation, so that handing out and giving back never allocate during play.
    std::unordered_map<engine::ObjectId, bool> activeCachedObjects;

    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = default;
    ~ObjectPool() override;

    // The current pool of the template's world, or null.
    static ObjectPool* Current(const engine::World& world);

    // A shown instance of `templateObject` at the world pose given: from the last cache made for
    // that template, or a fresh copy when the scene has no pool or no such cache.
    static engine::SceneObject& Spawn(const engine::SceneObject& templateObject, glm::vec3 position,
                                      glm::quat rotation);
    // Makes sure the current pool keeps a ring of `count` instances of `templateObject`, made now:
    // for a part that knows at its creation what it will spawn during play.
    static void Reserve(engine::SceneObject& templateObject, int count);
    // Gives an instance back (hidden, free); giving it back twice does no harm. Any other object
    // is destroyed and the pool stays as it was: it is a fresh copy that nobody else keeps.
    static void Unspawn(engine::SceneObject& objectToDestroy);

protected:
    void OnEarlyCreate() override;

private:
    friend struct ObjectCache;
    void GiveBack(engine::SceneObject& object);
};

} // namespace game
