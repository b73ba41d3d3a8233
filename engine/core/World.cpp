/*
 * Builds, wakes, runs and tears down the trees of scene objects. New and cloned objects are linked
 * into a tree first, then RefreshActive works out what is active and runs early creation, while
 * ordinary creation waits in a queue until the next RunPendingCreates. Step drives a frame: input,
 * creations, physics, component steps, routines, tweens, queued destructions, a requested scene
 * change and rendering. Queues hold handles, so an entry whose object has gone is skipped, while
 * the step list holds raw pointers and is marked dirty whenever the trees change. Between
 * BeginLoad and EndLoad nothing wakes.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/ObjectRegistry.h"

namespace engine {

World::World() : store_(std::make_unique<KeyValueStore>()) {
    // ListChange stops adding at this same number, so listing a change never has to grow the
    // vector.
    changes_.reserve(kMostChanges);
    // A panel of many objects switched on during play (the end panel) wakes them all at once.
    wakeStack_.reserve(1024);
}

World::~World() {
    // Everything goes while the world (and its scheduler) still stands.
    for (auto* roots : {&sceneRoots_, &keptRoots_, &templateRoots_})
        while (!roots->empty())
            DestroyNow(*roots->back());
}

// [SECTION] Services

std::size_t World::NextServiceIndex() {
    // One counter serves the whole process, so an index stands for the same service in every
    // world.
    static std::size_t next = 0;
    return next++;
}

void World::SetServiceSlot(std::size_t index, void* service) {
    // Gaps are filled with null: setting index 3 in an empty table makes four slots, the first
    // three of them null.
    if (services_.size() <= index) services_.resize(index + 1, nullptr);
    services_[index] = service;
}

// [SECTION] Objects

SceneObject& World::NewObject(std::string_view name, SceneObject* parent, bool isTemplate) {
    // The constructor is private and World is a friend, so the object is made with a plain new;
    // std::make_unique could not reach it.
    auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, name));
    SceneObject& created = *object;
    created.parent_ = parent;
    // Below a parent the parent's template state wins and `isTemplate` is ignored, so a tree is
    // either all template or all live.
    created.template_ = parent ? parent->template_ : isTemplate;
    if (parent)
        parent->children_.push_back(std::move(object));
    else
        (isTemplate ? templateRoots_ : sceneRoots_).push_back(std::move(object));
    stepListDirty_ = true;
    // Must follow the linking above: early creation may run in this call and look at the object's
    // place in the tree. A root counts as having an active parent.
    RefreshActive(created, parent ? parent->activeInHierarchy_ : true);
    return created;
}

SceneObject& World::CreateObject(std::string_view name, SceneObject* parent) {
    return NewObject(name, parent, false);
}

SceneObject& World::CreateTemplate(std::string_view name) {
    return NewObject(name, nullptr, true);
}

// A root does not record which of the three lists owns it, so they are searched in turn; the cost
// grows with the number of roots.
std::vector<std::unique_ptr<SceneObject>>& World::ContainerOf(SceneObject& object) {
    if (object.parent_) return object.parent_->children_;
    for (auto* roots : {&sceneRoots_, &keptRoots_, &templateRoots_})
        for (const auto& root : *roots)
            if (root.get() == &object) return *roots;
    return sceneRoots_;
}

std::unique_ptr<SceneObject> World::Detach(SceneObject& object) {
    auto& container = ContainerOf(object);
    auto found =
        std::find_if(container.begin(), container.end(), [&](const auto& o) { return o.get() == &object; });
    // Ownership is taken out before the erase, which then removes only an empty pointer. The
    // siblings keep their order, and the object's `parent_` is left as it was.
    std::unique_ptr<SceneObject> detached = std::move(*found);
    container.erase(found);
    return detached;
}

// Copies the tree parent first and notes each original id with the id of its copy in `cloneMap_`.
// The copy's active-in-hierarchy flag is not carried over, so the copy sleeps until Place wakes
// it.
std::unique_ptr<SceneObject> World::CloneTree(const SceneObject& original, SceneObject* parent) {
    auto copy = std::unique_ptr<SceneObject>(new SceneObject(*this, original.name_));
    copy->parent_ = parent;
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->localPosition_ = original.localPosition_;
    copy->localRotation_ = original.localRotation_;
    copy->localScale_ = original.localScale_;
    // A copy without a parent is live even when its original is a template; that is how a template
    // yields working instances.
    copy->template_ = parent ? parent->template_ : false;
    cloneMap_.emplace_back(original.Id(), copy->Id());
    for (const auto& slot : original.components_) {
        const Component* component = slot.component.get();
        // The clone comes from the component's copy constructor, so its handles still point at the
        // original's objects until CloneWithRemap redirects them.
        std::unique_ptr<Component> cloned = component->type_->clone(*component);
        cloned->owner_ = copy.get();
        cloned->world_ = this;
        cloned->type_ = component->type_;
        // Registration hands out the id, so it has to come before the clone's id is entered in the
        // map.
        ObjectRegistry::Register(*cloned);
        cloneMap_.emplace_back(component->Id(), cloned->Id());
        copy->components_.PushBack(*component->type_, std::move(cloned));
    }
    for (const auto& child : original.children_)
        copy->children_.push_back(CloneTree(*child, copy.get()));
    return copy;
}

// Works in two passes because a component may refer to a child that is copied after it. With root
// A and child B copied to C and D, a handle to B becomes one to D; a handle to something outside
// the tree matches no entry and stays.
std::unique_ptr<SceneObject> World::CloneWithRemap(const SceneObject& original, SceneObject* parent) {
    cloneMap_.clear();
    std::unique_ptr<SceneObject> copy = CloneTree(original, parent);
    // References into the original now point into the copy.
    auto remap = [this](UntypedHandle& handle) {
        for (const auto& [from, to] : cloneMap_)
            if (handle.Id() == from) {
                handle.Reset(to);
                return;
            }
    };
    for (const auto& [from, to] : cloneMap_) {
        // The map lists scene objects as well as components; the cast gives null for the former,
        // which hold no described fields.
        auto* component = dynamic_cast<Component*>(ObjectRegistry::Resolve(to));
        if (!component) continue;
        for (const auto& field : component->type_->fields)
            field.ForEachHandle(*component, remap);
    }
    return copy;
}

// `parent` must be the one given to CloneWithRemap, which has already stored it in the copy; only
// the owning side of the link is made here.
SceneObject& World::Place(std::unique_ptr<SceneObject> copy, SceneObject* parent) {
    SceneObject& instance = *copy;
    if (parent)
        parent->children_.push_back(std::move(copy));
    else
        sceneRoots_.push_back(std::move(copy));
    stepListDirty_ = true;
    RefreshActive(instance, parent ? parent->activeInHierarchy_ : true);
    return instance;
}

SceneObject& World::Instantiate(const SceneObject& original, SceneObject* parent) {
    return Place(CloneWithRemap(original, parent), parent);
}

SceneObject& World::Instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation) {
    // The pose is set before the copy wakes, so its early creation already sees where it stands.
    std::unique_ptr<SceneObject> copy = CloneWithRemap(original, nullptr);
    copy->SetPosition(position);
    copy->SetRotation(rotation);
    return Place(std::move(copy), nullptr);
}

// Only queues the object: it stays alive through the rest of the steps, routines and tweens, and
// goes near the end of Step. The flag makes a second call harmless.
void World::Destroy(SceneObject& object) {
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    pendingDestroys_.emplace_back(object);
}

// Acts on the whole tree around `object`, since only roots move between lists. ReplaceScene
// empties `sceneRoots_` alone, so a kept root outlives it. Templates and roots already kept are
// left as they are.
void World::KeepAcrossLoads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_)
        root = root->parent_;
    if (root->template_) return;
    auto found =
        std::find_if(sceneRoots_.begin(), sceneRoots_.end(), [&](const auto& o) { return o.get() == root; });
    if (found == sceneRoots_.end()) return;
    keptRoots_.push_back(std::move(*found));
    sceneRoots_.erase(found);
    stepListDirty_ = true;
}

// Goes parent first, and calls OnDestroyed even on components that were never created. The loops
// walk the containers directly, so OnDestroyed must not add components or children to the tree
// being released.
void World::Release(SceneObject& object) {
    for (const auto& slot : object.components_) {
        routines_.StopAll(slot.component->routines_);
        slot.component->OnDestroyed();
    }
    for (const auto& child : object.children_)
        Release(*child);
}

void World::DestroyNow(SceneObject& object) {
    // Routines end and engine systems let go before anything is freed.
    Release(object);
    std::unique_ptr<SceneObject> detached = Detach(object);
    // The step list still holds raw pointers to the components about to be freed; Step rebuilds it
    // before reading it again.
    stepListDirty_ = true;
    detached.reset();
}

// [SECTION] Look-ups

namespace {
template <class Visit>
bool VisitActive(const std::vector<std::unique_ptr<SceneObject>>& roots, Visit&& visit);

// Visits parents before children and stops as soon as `visit` returns true. An inactive object
// ends the descent, as nothing below it can be active.
template <class Visit> bool VisitActiveObject(const SceneObject& object, Visit&& visit) {
    if (!object.ActiveInHierarchy()) return false;
    if (visit(const_cast<SceneObject&>(object))) return true;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (VisitActiveObject(object.Child(i), visit)) return true;
    return false;
}

template <class Visit>
bool VisitActive(const std::vector<std::unique_ptr<SceneObject>>& roots, Visit&& visit) {
    for (const auto& root : roots)
        if (VisitActiveObject(*root, visit)) return true;
    return false;
}
} // namespace

// Gives the first match in hierarchy order, with the scene's own roots before the kept ones.
// Inactive objects and templates are never found.
SceneObject* World::Find(std::string_view name) const {
    SceneObject* found = nullptr;
    auto match = [&](SceneObject& o) { return o.GetName() == name ? (found = &o, true) : false; };
    if (!VisitActive(sceneRoots_, match)) VisitActive(keptRoots_, match);
    return found;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    auto match = [&](SceneObject& o) { return o.CompareTag(tag) ? (found = &o, true) : false; };
    if (!VisitActive(sceneRoots_, match)) VisitActive(keptRoots_, match);
    return found;
}

void World::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& found) const {
    found.clear();
    auto match = [&](SceneObject& o) {
        if (o.CompareTag(tag)) found.push_back(&o);
        // Returning false keeps the walk going to the end, so that every match is collected.
        return false;
    };
    VisitActive(sceneRoots_, match);
    VisitActive(keptRoots_, match);
}

// [SECTION] Lifecycle

void World::RefreshActive(SceneObject& object, bool parentActive) {
    // The wake stack is shared by nested calls. If the outer call listed entries 0 to 2 and early
    // creation of one makes a new object, the inner call starts at 3 and cuts the stack back to 3
    // before the outer loop goes on. Entries are read by index because the inner push may move the
    // storage.
    std::size_t start = wakeStack_.size();
    MarkActive(object, parentActive);
    if (loading_ == 0)
        for (std::size_t i = start; i < wakeStack_.size(); ++i)
            EarlyCreate(*wakeStack_[i]);
    wakeStack_.resize(start);
}

// Sets the active-in-hierarchy state of a subtree; what became active is pushed on the wake stack
// in scene order, what became inactive loses its routines.
void World::MarkActive(SceneObject& object, bool parentActive) {
    bool active = parentActive && object.activeSelf_ && !object.template_;
    if (active != object.activeInHierarchy_) {
        object.activeInHierarchy_ = active;
        object.MarkChanged();
        for (const auto& slot : object.components_) {
            Component* component = slot.component.get();
            component->ownerActive_ = active;
            // An object switched off and on again keeps its place in the step list; only one
            // that was never listed since the last rebuild needs a new list.
            if (active && component->stepListing_ != stepListing_ && !component->stepless_)
                stepListDirty_ = true;
        }
        if (active)
            wakeStack_.push_back(&object);
        else
            OnDeactivated(object);
    }
    for (const auto& child : object.children_)
        MarkActive(*child, active);
}

void World::ListChange(SceneObject& object) {
    // The flag keeps an object to one entry. Once the list is full, further changes are not
    // recorded one by one, so `changesOverflowed_` means the list is incomplete.
    if (object.changeListed_ || changesOverflowed_) return;
    if (changes_.size() == kMostChanges) {
        changesOverflowed_ = true;
        return;
    }
    object.changeListed_ = true;
    changes_.emplace_back(object);
}

void World::OnDeactivated(SceneObject& object) {
    for (const auto& slot : object.components_)
        routines_.StopAll(slot.component->routines_);
}

void World::EarlyCreate(SceneObject& object) {
    // Early creation may add components; index instead of iterating.
    for (std::size_t i = 0; i < object.components_.Size() && object.activeInHierarchy_; ++i) {
        Component& component = *object.components_[i].component;
        if (component.earlyCreated_) continue;
        // Set before the call, so that a nested wake of the same object does not run early
        // creation twice.
        component.earlyCreated_ = true;
        component.OnEarlyCreate();
    }
    // Early creation may have switched the object off. Components not reached yet keep their flag
    // clear and get their turn when it is next activated.
    if (!object.activeInHierarchy_) return;
    for (const auto& slot : object.components_)
        QueueCreate(*slot.component);
}

void World::QueueCreate(Component& component) {
    if (component.created_ || component.createQueued_ || !component.enabled_ || !component.earlyCreated_)
        return;
    component.createQueued_ = true;
    pendingCreates_.emplace_back(component);
}

void World::OnAttached(Component& component) {
    stepListDirty_ = true;
    SceneObject& owner = *component.owner_;
    // Nothing is lost by returning: EndLoad or the next activation reaches the component through
    // EarlyCreate.
    if (loading_ > 0 || !owner.activeInHierarchy_) return;
    component.earlyCreated_ = true;
    component.OnEarlyCreate();
    QueueCreate(component);
}

void World::OnEnabledChanged(Component& component) {
    component.owner_->MarkChanged();
    // A component that was disabled when its object woke was refused by QueueCreate, so enabling
    // it is its second chance.
    if (component.enabled_ && component.owner_->activeInHierarchy_) QueueCreate(component);
    if (!component.enabled_ && component.created_) component.OnDisabled();
}

void World::RunPendingCreates() {
    // Ordinary creations may queue more; they run in the same pass.
    for (std::size_t i = 0; i < pendingCreates_.size(); ++i) {
        Component* component = pendingCreates_[i].Get();
        if (!component) continue;
        // Cleared before the checks below, so a component dropped for being disabled or inactive
        // by now can be queued again later.
        component->createQueued_ = false;
        if (component->created_ || !component->enabled_ || !component->owner_->activeInHierarchy_) continue;
        component->created_ = true;
        component->OnCreate();
    }
    pendingCreates_.clear();
}

// [SECTION] Scenes

void World::BeginLoad() {
    ++loading_;
}

void World::EndLoad() {
    // Loads nest, and only the outermost end wakes anything. Kept roots are walked too, since
    // objects may have been added below them; components already early created are skipped.
    if (--loading_ > 0) return;
    for (std::size_t i = 0; i < sceneRoots_.size(); ++i)
        WakeTree(*sceneRoots_[i]);
    for (std::size_t i = 0; i < keptRoots_.size(); ++i)
        WakeTree(*keptRoots_[i]);
    RunPendingCreates();
}

void World::WakeTree(SceneObject& object) {
    if (!object.activeInHierarchy_) return;
    EarlyCreate(object);
    for (std::size_t i = 0; i < object.children_.size(); ++i)
        WakeTree(*object.children_[i]);
}

// A later request replaces one still pending.
void World::RequestScene(SceneRequest request, bool deferred) {
    pendingScene_ = std::move(request);
    pendingSceneDeferred_ = deferred;
}

void World::ReplaceScene(SceneRequest& request) {
    while (!sceneRoots_.empty())
        DestroyNow(*sceneRoots_.back());
    pendingCreates_.clear();
    sceneName_ = request.name;
    sceneBuildIndex_ = request.buildIndex;
    // While the load is open, `build` can create objects in any order without waking them; early
    // creation starts once the whole scene stands.
    BeginLoad();
    if (request.build) request.build(*this);
    EndLoad();
    ++scenesLoaded_;
}

// [SECTION] Frame

void World::ShuffleSteps(std::optional<std::uint64_t> seed) {
    if (seed)
        shuffle_.emplace(*seed);
    else
        shuffle_.reset();
    // Step shuffles the list in place, so only a rebuild restores scene order, both for switching
    // shuffling off and for a new seed to start from a known order.
    stepListDirty_ = true;
}

void World::RemoveSystem(FrameSystem& system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

void World::CollectSteps(SceneObject& object) {
    if (!object.activeInHierarchy_) return;
    for (const auto& slot : object.components_) {
        Component* component = slot.component.get();
        if (component->stepless_) continue;
        // The stamp tells MarkActive that the component is in the current list, so switching its
        // object back on needs no rebuild.
        component->stepListing_ = stepListing_;
        stepList_.push_back(component);
    }
    for (const auto& child : object.children_)
        CollectSteps(*child);
}

// The list holds the components of the objects that were active at the last rebuild, in scene
// order, disabled ones too: switching objects and components off and on again, as beams and
// panels do every frame, needs no rebuild, which would walk the whole scene.
void World::RebuildStepList() {
    stepList_.clear();
    // The number skips 0 if it wraps round, so no rebuild is ever stamped 0.
    if (++stepListing_ == 0) stepListing_ = 1;
    for (const auto& root : sceneRoots_)
        CollectSteps(*root);
    for (const auto& root : keptRoots_)
        CollectSteps(*root);
    stepListDirty_ = false;
}

void World::Step(float deltaTime) {
    clock_.deltaTime = deltaTime;
    clock_.time += deltaTime;
    ++clock_.frame;

    // By index: a system may add another one (a test driver starting a level's autoplay).
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->InputPhase(*this);
    // Runs ahead of the steps, so creation precedes a component's first OnStep. What is queued
    // during the steps waits for a later pass.
    RunPendingCreates();
    for (FrameSystem* system : systems_)
        system->PhysicsPhase(*this);

    if (stepListDirty_) RebuildStepList();
    if (shuffle_) std::shuffle(stepList_.begin(), stepList_.end(), *shuffle_);
    // Steps add nothing to the list (a change only marks it for rebuilding), so it can shed the
    // stepless components as it goes.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < stepList_.size(); ++i) {
        // On a large scene each component is a cache miss of its own: ask for one a few ahead.
        if (i + kStepPrefetch < stepList_.size()) __builtin_prefetch(stepList_[i + kStepPrefetch]);
        Component* component = stepList_[i];
        if (component->stepless_) continue;
        // Compacts in place. With A, B, C, where B turns stepless during its OnStep: A takes place
        // 0, B takes 1 and gives it back, C then takes 1, and the list ends at length 2. Disabled
        // components keep their place without being stepped.
        stepList_[kept++] = component;
        if (component->enabled_ && component->created_ && component->ownerActive_) {
            component->OnStep();
            if (component->stepless_) --kept;
        }
    }
    stepList_.resize(kept);

    routines_.RunPhase();
    tweens_.Advance(deltaTime);

    // By index, because OnDestroyed may queue further objects, which then go in this same pass. A
    // child queued along with its parent is gone already, and its handle gives null.
    for (std::size_t i = 0; i < pendingDestroys_.size(); ++i)
        if (SceneObject* object = pendingDestroys_[i].Get()) DestroyNow(*object);
    pendingDestroys_.clear();
    if (pendingScene_) {
        // A deferred request lets one scene change pass by: made during step 10, it loses its mark
        // at the end of step 10 and is carried out at the end of step 11.
        if (pendingSceneDeferred_) {
            pendingSceneDeferred_ = false;
        } else {
            // Taken out and reset before the scene is replaced, so that a request made while the
            // new scene builds or wakes stays pending for the next step.
            SceneRequest request = std::move(*pendingScene_);
            pendingScene_.reset();
            ReplaceScene(request);
        }
    }

    for (FrameSystem* system : systems_)
        system->RenderPhase(*this);
}

// [SECTION] Application

void World::NotifyApplicationQuit() {
    if (quitNotified_) return;
    quitNotified_ = true;
    // Handles are collected before any call, since a callback may add or destroy objects; whatever
    // has gone by its turn is skipped.
    std::vector<Handle<Component>> targets;
    ForEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy_) return;
        for (const auto& slot : o.components_)
            if (slot.component->earlyCreated_) targets.emplace_back(*slot.component);
    });
    for (const auto& handle : targets)
        if (Component* component = handle.Get()) component->OnApplicationQuit();
}

} // namespace engine
