/*
 * Exercises an object pool that creates a ring of hidden instances per cache and hands them out
 * through the static Spawn and Unspawn. The tests build a small scene, spawn from a template and
 * compare the slot handed out, the ring's cursor, the active flags and the warning on stderr. A
 * template without a cache, or a world without a pool, gets plain copies instead. The last test
 * replaces the scene twice to show that the current pool changes with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/ObjectPool.h"
#include "tests/support/SceneHarness.h"

namespace {

using engine::SceneObject;
using game::ObjectCache;
using game::ObjectPool;

ObjectCache CacheFor(const SceneObject& templateObject, int size) {
    ObjectCache cache;
    cache.templateObject = templateObject;
    cache.cacheSize = size;
    return cache;
}

// A scene with a pool holding one cache per entry of `sizes`, all for the template "relay".
struct PoolScene {
    support::SceneHarness harness;
    SceneObject* relay = nullptr;
    SceneObject* other = nullptr; // a template no cache names
    ObjectPool* pool = nullptr;

    explicit PoolScene(std::vector<int> sizes) {
        // The caches are added after AddComponent has returned, yet the tests find the instances
        // in place once Build is done, so the pool cannot create them while it is being
        // constructed.
        harness.Build([&](engine::World& world) {
            relay = &world.CreateTemplate("relay");
            relay->SetPosition({1.0f, 2.0f, 3.0f});
            // Gives the template one child, so that a test can tell whether instances are copied
            // with their children.
            world.CreateObject("hole", relay);
            other = &world.CreateTemplate("other");
            pool = &world.CreateObject("Pool").AddComponent<ObjectPool>();
            for (int size : sizes)
                pool->caches.push_back(CacheFor(*relay, size));
        });
    }

    ObjectCache& Cache(std::size_t i = 0) { return pool->caches[i]; }
    // Yields -1 for an object outside the ring, so a plain copy can never pass for an expected
    // slot.
    int SlotOf(const SceneObject& object, std::size_t cache = 0) {
        const auto& objects = Cache(cache).objects;
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (objects[i] == &object) return static_cast<int>(i);
        return -1;
    }
    SceneObject& Spawn(glm::vec3 at = glm::vec3(0.0f)) {
        return ObjectPool::Spawn(*relay, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
};

TEST(ObjectPool, EarlyCreationMakesEveryRingHiddenAndNamedBySlot) {
    PoolScene scene({3});
    ASSERT_EQ(ObjectPool::Current(scene.harness.world), scene.pool);
    const auto& objects = scene.Cache().objects;
    ASSERT_EQ(objects.size(), 3u);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i]->GetName(), "relay" + std::to_string(i));
        EXPECT_FALSE(objects[i]->ActiveSelf());
        // A hidden instance keeps the template's position until a spawn places it.
        EXPECT_EQ(objects[i]->Position(), glm::vec3(1.0f, 2.0f, 3.0f));
        ASSERT_EQ(objects[i]->ChildCount(), 1u);
    }

    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    SceneObject& spawned = ObjectPool::Spawn(*scene.relay, {4.0f, 0.55f, 36.0f}, turned);
    EXPECT_EQ(scene.SlotOf(spawned), 0);
    EXPECT_TRUE(spawned.ActiveInHierarchy());
    EXPECT_NEAR(glm::distance(spawned.Position(), glm::vec3(4.0f, 0.55f, 36.0f)), 0.0f, 1e-5f);
    // A quaternion and its negative describe the same rotation, hence the absolute value of the
    // dot product.
    EXPECT_NEAR(std::abs(glm::dot(spawned.Rotation(), turned)), 1.0f, 1e-5f);
    EXPECT_TRUE(scene.pool->activeCachedObjects.at(spawned.Id()));
}

// Each step spawns (unspawn = -1) or gives back the instance of a slot; a spawn hands out
// `slot`, leaves the cursor at `cursor` and warns when it had to take an instance in use.
struct PoolStep {
    int unspawn;
    int slot;
    int cursor;
    bool warns;
};

struct RingCase {
    const char* name;
    int size;
    std::vector<PoolStep> steps;
};

TEST(ObjectPool, RingHandsOutFreeSlotsAndReusesTheOneBeforeTheCursorWhenFull) {
    // In the full cache of three, the first three spawns bring the cursor back to 0 with every
    // slot in use. The fourth then takes the slot before the cursor, 2, and moves the cursor on to
    // 1; the fifth takes 0 and leaves it at 2. With a free slot the search starts at the cursor
    // instead: when 1 is given back while the cursor is 0, slot 0 is passed over, 1 is handed out
    // and the cursor becomes 2. In a ring of one, the slot before the cursor is the same slot 0.
    const RingCase cases[] = {
        {"full three-slot cache",
         3,
         {{-1, 0, 1, false},
          {-1, 1, 2, false},
          {-1, 2, 0, false},
          {-1, 2, 1, true},
          {-1, 0, 2, true},
          {-1, 1, 0, true},
          {-1, 2, 1, true}}},
        {"a slot given back is found past the ones in use",
         3,
         {{-1, 0, 1, false}, {-1, 1, 2, false}, {-1, 2, 0, false}, {1, 0, 0, false}, {-1, 1, 2, false}}},
        {"given back twice does no harm",
         3,
         {{-1, 0, 1, false},
          {0, 0, 1, false},
          {0, 0, 1, false},
          {-1, 1, 2, false},
          {-1, 2, 0, false},
          {-1, 0, 1, false}}},
        {"one slot", 1, {{-1, 0, 0, false}, {-1, 0, 0, true}, {0, 0, 0, false}, {-1, 0, 0, false}}},
    };
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.name);
        PoolScene scene({c.size});
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const PoolStep& step = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            if (step.unspawn >= 0) {
                SceneObject& object = *scene.Cache().objects[static_cast<std::size_t>(step.unspawn)];
                ObjectPool::Unspawn(object);
                EXPECT_FALSE(object.ActiveSelf());
                EXPECT_FALSE(scene.pool->activeCachedObjects.at(object.Id()));
                // The slot, cursor and warning written in a give-back step are not compared. That
                // giving back leaves the cursor alone shows in the next spawn: in the
                // twice-given-back case it takes slot 1, not the freed 0.
                continue;
            }
            // Captured around this one spawn, so that a warning is charged to the step that caused
            // it and a quiet step must leave the text empty.
            testing::internal::CaptureStderr();
            SceneObject& object = scene.Spawn(glm::vec3(float(i)));
            const std::string warning = testing::internal::GetCapturedStderr();
            EXPECT_EQ(scene.SlotOf(object), step.slot);
            EXPECT_EQ(scene.Cache().cacheIndex, step.cursor);
            EXPECT_TRUE(object.ActiveSelf());
            EXPECT_EQ(object.Position(), glm::vec3(float(i))); // a reused instance is moved to the new place
            if (step.warns) {
                EXPECT_NE(warning.find("Spawn of relay exceeds cache size of " + std::to_string(c.size) +
                                       "! Reusing already active object."),
                          std::string::npos)
                    << warning;
            } else {
                EXPECT_EQ(warning, "");
            }
        }
    }
}

TEST(ObjectPool, TheLastCacheForATemplateServesEveryRequest) {
    PoolScene scene({2, 2});
    for (int i = 0; i < 5; ++i) {
        testing::internal::CaptureStderr();
        SceneObject& object = scene.Spawn();
        // Ends the capture, which has to happen before the next round starts another; the warnings
        // from the third spawn on are dropped.
        testing::internal::GetCapturedStderr();
        // Slots run 0, 1, then 1, 0, 1: once both are in use, the slot before the cursor is taken,
        // and the cursor alternates between 0 and 1.
        EXPECT_EQ(scene.SlotOf(object, 1), i < 2 ? i : (i % 2 == 0 ? 1 : 0));
    }
    for (const auto& earlier : scene.Cache(0).objects)
        EXPECT_FALSE(earlier->ActiveSelf());
}

TEST(ObjectPool, WithoutACacheOrAPoolSpawnCopiesAndUnspawnLeavesThePoolAlone) {
    PoolScene scene({2});
    // A copy of the map, not a reference, so that the comparison after the unspawn can reveal an
    // added or changed entry.
    const auto entries = scene.pool->activeCachedObjects;
    const glm::vec3 at{5.0f, 0.55f, 30.0f};
    SceneObject& copy = ObjectPool::Spawn(*scene.other, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(copy.GetName(), "other");
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(copy.Position(), at);
    SceneObject& second = ObjectPool::Spawn(*scene.other, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_NE(&second, &copy);

    // Taken while the copy still exists; after the step only the handle may be asked about it, as
    // the reference no longer names a live object.
    engine::Handle<SceneObject> copyHandle(copy);
    ObjectPool::Unspawn(copy);
    scene.harness.Step();
    EXPECT_FALSE(copyHandle); // nobody keeps a fresh copy: it goes
    EXPECT_EQ(scene.pool->activeCachedObjects, entries);
    EXPECT_EQ(scene.Cache().cacheIndex, 0);

    // A scene with no pool: its own objects and every template are copied the same way.
    support::SceneHarness bare;
    SceneObject* relay = nullptr;
    bare.Build([&](engine::World& world) { relay = &world.CreateTemplate("relay"); });
    EXPECT_EQ(ObjectPool::Current(bare.world), nullptr);
    SceneObject& fresh = ObjectPool::Spawn(*relay, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(fresh.GetName(), "relay");
    EXPECT_TRUE(fresh.ActiveInHierarchy());
}

TEST(ObjectPool, APoolEndsWithItsSceneAndTheNextScenesPoolTakesOver) {
    PoolScene scene({2});
    engine::World& world = scene.harness.world;
    engine::Handle<SceneObject> instance = scene.Cache().objects[0];
    world.RequestScene({"plain", 1, [](engine::World& w) { w.CreateObject("floor"); }}, false);
    scene.harness.Step();
    EXPECT_FALSE(instance);
    EXPECT_EQ(ObjectPool::Current(world), nullptr);
    // The template is still usable after its scene was replaced, but scene.pool belonged to the
    // old scene and must not be used from here on. The bare name "relay", without a slot number,
    // shows a plain copy.
    SceneObject& copy = scene.Spawn();
    EXPECT_EQ(copy.GetName(), "relay");

    // The scene builder captures these locals by reference, so they must stay alive until the step
    // below has built the scene.
    ObjectPool* next = nullptr;
    SceneObject* relay = scene.relay;
    world.RequestScene({"pooled", 2,
                        [&](engine::World& w) {
                            next = &w.CreateObject("Pool").AddComponent<ObjectPool>();
                            next->caches.push_back(CacheFor(*relay, 1));
                        }},
                       false);
    scene.harness.Step();
    EXPECT_EQ(ObjectPool::Current(world), next);
    // The slot number in the name proves that the instance came from the new pool's ring.
    EXPECT_EQ(scene.Spawn().GetName(), "relay0");
}

} // namespace
