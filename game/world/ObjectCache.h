#pragma once
// One ring of instances of a template, made when the scene starts and handed out in ring order.
#include <vector>

#include "engine/core/SceneObject.h"

namespace game {

class ObjectPool;

struct ObjectCache {
    engine::Handle<engine::SceneObject> templateObject;
    int cacheSize = 10;
    // Where the next search starts; always in 0 .. cacheSize - 1.
    int cacheIndex = 0;
    // An instance is free while it is hidden.
    std::vector<engine::Handle<engine::SceneObject>> objects;

    // Makes the cacheSize hidden copies of the template, named after it with their slot number.
    void Initialize(engine::World& world);
    // The next free instance after the cursor; when every instance is out, the one just before the
    // cursor is taken back from its user (with a warning) and handed out again.
    engine::SceneObject* GetNextObjectInCache(ObjectPool& pool);
};

} // namespace game
