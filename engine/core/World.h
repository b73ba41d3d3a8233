#pragma once
// The world runs the frame loop and owns every scene object. Each frame, in this order:
//   1. input; 2. pending ordinary creations; 3. physics (trigger events); 4. the per-frame step of
//   every enabled component of every active object; 5. the routine phase; 6. tweens;
//   7. end of frame: destructions, then a requested scene replacement; 8. rendering.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TweenSystem.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

// What a scene replacement builds, and what the scene is called once it stands.
struct SceneRequest {
    std::string name;
    int buildIndex = -1;
    std::function<void(World&)> build;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // [Time]
    double Time() const { return clock_.time; }
    float DeltaTime() const { return clock_.deltaTime; }
    std::uint64_t FrameCount() const { return clock_.frame; }

    // [Services]
    Random& GetRandom() { return random_; }
    KeyValueStore& Store() { return *store_; }
    void UseStore(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }
    RoutineScheduler& Routines() { return routines_; }
    TweenSystem& Tweens() { return tweens_; }
    // Engine services that live beside the world (physics, pointer, audio, scenes, ...), one per
    // type, owned elsewhere. A missing service reads null.
    template <class T> void SetService(T* service) { SetServiceSlot(ServiceIndex<T>(), service); }
    template <class T> T* GetService() const { return static_cast<T*>(GetServiceSlot(ServiceIndex<T>())); }

    // [Objects]
    // A new object in the current scene (under `parent` when given; a template's child is part
    // of the template).
    SceneObject& CreateObject(std::string_view name, SceneObject* parent = nullptr);
    // A template: never active itself, copied into the scene by Instantiate.
    SceneObject& CreateTemplate(std::string_view name);
    // A copy of `original` and its children and components. References that point inside the
    // original point to the copy's own objects; references outside stay as they are.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation);
    // Destruction takes effect at the end of the frame.
    void Destroy(SceneObject& object);
    // The object's root and everything under it survive scene replacements.
    void KeepAcrossLoads(SceneObject& object);

    // Look-ups see active objects only, in scene order.
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& found) const;
    // Every object of the scene and of the kept objects, active or not, in scene order.
    template <class Visit> void ForEachObject(Visit&& visit) const {
        for (const auto& root : sceneRoots_)
            Walk(*root, visit);
        for (const auto& root : keptRoots_)
            Walk(*root, visit);
    }
    // Each object active in the hierarchy, in the same order: nothing below an inactive one is
    // visited, since nothing there can be active.
    template <class Visit> void ForEachActiveObject(Visit&& visit) const {
        for (const auto& root : sceneRoots_)
            WalkActive(*root, visit);
        for (const auto& root : keptRoots_)
            WalkActive(*root, visit);
    }

    // [Scenes]
    // Objects created between BeginLoad and EndLoad are created together: first the early
    // creation of every one of them in scene order, then their ordinary creation in scene order.
    void BeginLoad();
    void EndLoad();
    // Replaces the scene at the end of this frame, or (deferred) at the end of the next one, so
    // that the current scene runs at least one more frame.
    void RequestScene(SceneRequest request, bool deferred);
    const std::string& SceneName() const { return sceneName_; }
    int SceneBuildIndex() const { return sceneBuildIndex_; }
    // How many scenes have replaced the one before, so that a system can tell a new one.
    std::uint64_t ScenesLoaded() const { return scenesLoaded_; }
    bool SceneRequested() const { return pendingScene_.has_value(); }

    // [Frame]
    void Step(float deltaTime);
    // Test switch: per-frame steps run in an order shuffled anew every frame from this seed, to
    // show that behaviour does not hang on the order; nullopt restores scene order.
    void ShuffleSteps(std::optional<std::uint64_t> seed);
    void AddSystem(FrameSystem& system) { systems_.push_back(&system); }
    void RemoveSystem(FrameSystem& system);

    // [Application]
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Sends the application-quit notification to every component of every active object, once.
    void NotifyApplicationQuit();
    // The run goes on after a quit notification (a browser tab hidden, then shown again): the
    // next quit notifies again.
    void ResumeAfterQuit() { quitNotified_ = false; }

    // Hands `visit` each object changed since the last call (moved, turned, scaled, re-parented,
    // switched on or off, a component enabled or disabled, its layer set), once each, so that a
    // mirror of the scene (physics) updates what changed rather than everything. Returns false,
    // having handed none, when more changed than the list keeps: the caller then looks at all.
    // One caller only: the list empties as it is read.
    template <class Visit> bool TakeChanges(Visit&& visit) {
        const bool listed = !changesOverflowed_;
        for (const Handle<SceneObject>& changed : changes_) {
            SceneObject* object = changed.Get();
            if (!object) continue;
            object->changeListed_ = false;
            if (listed) visit(*object);
        }
        changes_.clear();
        changesOverflowed_ = false;
        return listed;
    }

private:
    friend class SceneObject;
    friend class Component;

    template <class Visit> static void Walk(SceneObject& object, Visit& visit) {
        visit(object);
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            Walk(object.Child(i), visit);
    }
    template <class Visit> static void WalkActive(SceneObject& object, Visit& visit) {
        if (!object.ActiveInHierarchy()) return;
        visit(object);
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            WalkActive(object.Child(i), visit);
    }
    static std::size_t NextServiceIndex();
    template <class T> static std::size_t ServiceIndex() {
        static const std::size_t index = NextServiceIndex();
        return index;
    }
    void SetServiceSlot(std::size_t index, void* service);
    void* GetServiceSlot(std::size_t index) const {
        return index < services_.size() ? services_[index] : nullptr;
    }

    SceneObject& NewObject(std::string_view name, SceneObject* parent, bool isTemplate);
    std::vector<std::unique_ptr<SceneObject>>& ContainerOf(SceneObject& object);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void RefreshActive(SceneObject& object, bool parentActive);
    void MarkActive(SceneObject& object, bool parentActive);
    void EarlyCreate(SceneObject& object);
    void QueueCreate(Component& component);
    void RunPendingCreates();
    void OnAttached(Component& component);
    void OnEnabledChanged(Component& component);
    void OnDeactivated(SceneObject& object);
    void ListChange(SceneObject& object);
    void DestroyNow(SceneObject& object);
    void ReplaceScene(SceneRequest& request);
    void RebuildStepList();
    std::unique_ptr<SceneObject> CloneTree(const SceneObject& original, SceneObject* parent);
    std::unique_ptr<SceneObject> CloneWithRemap(const SceneObject& original, SceneObject* parent);
    SceneObject& Place(std::unique_ptr<SceneObject> copy, SceneObject* parent);
    void Release(SceneObject& object);
    void CollectSteps(SceneObject& object);
    void WakeTree(SceneObject& object);

    Clock clock_;
    Random random_;
    std::unique_ptr<KeyValueStore> store_;
    RoutineScheduler routines_{clock_};
    TweenSystem tweens_;
    std::vector<FrameSystem*> systems_;
    std::vector<void*> services_;

    std::vector<std::unique_ptr<SceneObject>> sceneRoots_;
    static constexpr std::size_t kMostChanges = 8192;
    std::vector<Handle<SceneObject>> changes_; // reserved whole, so listing never allocates
    bool changesOverflowed_ = false;
    std::vector<std::unique_ptr<SceneObject>> keptRoots_;
    std::vector<std::unique_ptr<SceneObject>> templateRoots_;

    int loading_ = 0;
    std::vector<SceneObject*> wakeStack_;
    std::vector<Handle<Component>> pendingCreates_;
    std::vector<Handle<SceneObject>> pendingDestroys_;
    std::vector<std::pair<ObjectId, ObjectId>> cloneMap_;

    // Pointers, not handles: the list is rebuilt before any step that follows a destruction, and
    // resolving a handle per component per frame costs a cache miss on a large scene.
    std::vector<Component*> stepList_;
    static constexpr std::size_t kStepPrefetch = 16;
    std::uint32_t stepListing_ = 1;
    bool stepListDirty_ = true;
    std::optional<std::mt19937_64> shuffle_;

    std::optional<SceneRequest> pendingScene_;
    bool pendingSceneDeferred_ = false;
    std::string sceneName_;
    int sceneBuildIndex_ = -1;
    std::uint64_t scenesLoaded_ = 0;

    bool quitRequested_ = false;
    bool quitNotified_ = false;
};

} // namespace engine
