#pragma once
// A behaviour attached to a scene object. Every notification is optional:
//   OnEarlyCreate  once, when its object is first active in the hierarchy (even if disabled);
//   OnCreate       once, before its first step, after every early creation of the same scene load;
//                  a component disabled by then waits until it is enabled;
//   OnStep         every frame while enabled and its object is active;
//   OnTriggerEnter / OnTriggerLeave   overlaps of its object's colliders with trigger volumes;
//   OnApplicationQuit   when the application is about to end.
#include <cstdint>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Name.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class BoxCollider;
class SceneObject;
class World;
struct TypeInfo;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    ~Component() override = default;

    SceneObject& Owner() const { return *owner_; }
    World& GetWorld() const { return *world_; }
    const TypeInfo& Type() const { return *type_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool ActiveAndEnabled() const;

    // Starts a timed routine under `name`; its first step runs now. A component whose object is
    // not active in the hierarchy starts nothing.
    void StartRoutine(std::string_view name, Routine routine);
    void StopRoutine(std::string_view name);
    // The same with the name interned once by the caller, for routines started thousands of times a frame.
    void StartRoutine(Name name, Routine routine);
    void StopRoutine(Name name);
    std::size_t PendingRoutines(std::string_view name) const;

protected:
    virtual void OnEarlyCreate() {}
    virtual void OnCreate() {}
    // The base does nothing and says so, so that the frame loop stops calling a component that
    // never steps: most components (renderers, colliders, mesh filters) do not.
    virtual void OnStep() { stepless_ = true; }
    virtual void OnTriggerEnter(BoxCollider&) {}
    virtual void OnTriggerLeave(BoxCollider&) {}
    virtual void OnApplicationQuit() {}
    // A created component has just been switched off (not called when its object is).
    virtual void OnDisabled() {}
    // For engine components that live in a system (colliders, renderers): the component is about
    // to be destroyed.
    virtual void OnDestroyed() {}

private:
    friend class World;
    friend class SceneObject;
    friend class PhysicsSystem;

    // What the frame loop reads of every listed component, first, beside the virtual table pointer.
    bool enabled_ = true;
    bool earlyCreated_ = false;
    bool created_ = false;
    bool createQueued_ = false;
    bool stepless_ = false; // its OnStep is the base's
    // The owner's active-in-hierarchy state, so that the frame loop need not visit the owner.
    bool ownerActive_ = false;
    // The world's step list that holds it: it is listed while that list is the current one.
    std::uint32_t stepListing_ = 0;
    SceneObject* owner_ = nullptr; // the owner outlives its components
    World* world_ = nullptr;       // the owner's, kept here so that reaching it does not visit the owner
    RoutineList routines_;
    const TypeInfo* type_ = nullptr;
};

} // namespace engine
