/*
 * Collider state flows one way, from scene objects into space_, and hits and overlap events flow
 * back as colliders. Register gives a collider its box; Sync then refreshes pose, enabled state
 * and layer of what changed, and runs before each ray cast, physics step and removal so that none
 * of them sees old poses. Ray hits find their collider through byBox_, while trigger events carry
 * packed object ids that Dispatch resolves again.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// Generation goes in the high half and index in the low half: index 5 of generation 2 gives
// 0x200000005. Widening before the shift keeps the generation's bits.
std::uint64_t Pack(ObjectId id) {
    return (std::uint64_t(id.generation) << 32) | id.index;
}

// The cast down to BoxCollider holds because Register packs nothing but collider ids. Callers must
// check the result for null.
BoxCollider* Unpack(std::uint64_t value) {
    ObjectId id{static_cast<std::uint32_t>(value & 0xffffffffu), static_cast<std::uint32_t>(value >> 32)};
    return static_cast<BoxCollider*>(ObjectRegistry::Resolve(id));
}

} // namespace

PhysicsSystem::PhysicsSystem(World& world) : world_(world) {
    world_.SetService<PhysicsSystem>(this);
    world_.AddSystem(*this);
}

// Colliders still alive get a null box id, so none keeps an id into the space that goes away with
// this object.
PhysicsSystem::~PhysicsSystem() {
    for (const auto& handle : colliders_)
        if (BoxCollider* collider = handle.Get()) collider->box_ = {};
    world_.RemoveSystem(*this);
    world_.SetService<PhysicsSystem>(nullptr);
}

void PhysicsSystem::Register(BoxCollider& collider) {
    // A box id that is not null means already registered, so a second call adds no second box.
    if (!collider.box_.IsNull()) return;
    BoxDef def;
    def.centre = collider.WorldCenter();
    def.halfExtents = collider.WorldHalfExtents();
    def.rotation = collider.Owner().Rotation();
    def.trigger = collider.isTrigger;
    def.enabled = collider.ActiveAndEnabled();
    def.layer = collider.Owner().Layer();
    def.userValue = Pack(collider.Id());
    collider.box_ = space_.Add(def);
    // Grows only for an index not seen before: index 7 with five entries resizes to eight.
    if (collider.box_.index >= byBox_.size()) byBox_.resize(collider.box_.index + 1);
    byBox_[collider.box_.index] = {&collider, &collider.Owner()};
    // Taken before the append, so it is the position the new handle is about to get.
    collider.slot_ = colliders_.size();
    colliders_.emplace_back(collider);
    // SyncBelow turns back at objects without this mark, so an unmarked collider would miss later
    // changes.
    collider.Owner().MarkColliderBelow();
}

void PhysicsSystem::Unregister(BoxCollider& collider) {
    if (collider.box_.IsNull()) return;
    // Its overlaps end now, while both sides still exist to hear of it.
    Sync();
    // Step pairs enabled boxes only, so switching this one off turns its current overlaps into
    // leaves.
    space_.SetEnabled(collider.box_, false);
    space_.Step();
    for (std::size_t i = 0; i < space_.Leaves().size(); ++i)
        Dispatch(space_.Leaves()[i], false);
    // The step covers the whole space, so other pairs may have begun too; the next step would not
    // report them again.
    for (std::size_t i = 0; i < space_.Enters().size(); ++i)
        Dispatch(space_.Enters()[i], true);
    space_.Remove(collider.box_);
    // Needs the index, so the collider's box id is cleared after this.
    byBox_[collider.box_.index] = {};
    collider.box_ = {};
    std::size_t slot = collider.slot_;
    // The last handle fills the gap, which avoids shifting the rest: removing slot 1 of 4 moves
    // slot 3 to 1, and that collider's slot_ must follow.
    colliders_[slot] = colliders_.back();
    if (BoxCollider* moved = colliders_[slot].Get()) moved->slot_ = slot;
    colliders_.pop_back();
}

// The trigger flag and user value are not refreshed here; they stay as Register gave them.
void PhysicsSystem::SyncCollider(BoxCollider& collider) {
    if (collider.box_.IsNull()) return;
    SceneObject& object = collider.Owner();
    space_.Update(collider.box_, collider.WorldCenter(), collider.WorldHalfExtents(), object.Rotation());
    space_.SetEnabled(collider.box_, collider.ActiveAndEnabled());
    space_.SetLayer(collider.box_, object.Layer());
}

// A change of an object moves or switches everything below it too.
void PhysicsSystem::SyncBelow(SceneObject& object) {
    if (!object.ColliderBelow()) return;
    object.ForEachComponent<BoxCollider>([this](BoxCollider& collider) { SyncCollider(collider); });
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        SyncBelow(object.Child(i));
}

// Only what changed since the last sync is mirrored again, so that a ray cast after one piece
// moved costs the same on a small board and a large one.
void PhysicsSystem::Sync() {
    // The starting value of all ones makes the first call go through, unless the epoch itself has
    // that value.
    if (syncedEpoch_ == SceneObject::ChangeEpoch()) return;
    // A false result from TakeChanges leads to mirroring every registered collider instead of just
    // the changed objects.
    if (!world_.TakeChanges([this](SceneObject& object) { SyncBelow(object); }))
        for (const auto& handle : colliders_)
            if (BoxCollider* collider = handle.Get()) SyncCollider(*collider);
    syncedEpoch_ = SceneObject::ChangeEpoch();
}

std::optional<RaycastHit> PhysicsSystem::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance) {
    Sync();
    const std::optional<PhysicsSpace::IndexHit> hit =
        space_.RayCastIndex(origin, direction, maxDistance, 1u << BoxCollider::kIgnoreRaycastLayer);
    if (!hit) return std::nullopt;
    const Owned& owned = byBox_[hit->index];
    if (!owned.collider) return std::nullopt;
    return RaycastHit{owned.collider, owned.object, hit->point};
}

std::optional<RaycastHit> PhysicsSystem::Raycast(const Camera& camera, glm::vec2 screenPoint,
                                                 const Screen& screen, float maxDistance) {
    Ray ray = camera.ScreenPointToRay(screenPoint, screen);
    return Raycast(ray.origin, ray.direction, maxDistance);
}

// Both sides hear of the event, the trigger's object first. If either id no longer resolves,
// neither is told, since each call needs the other collider.
void PhysicsSystem::Dispatch(const TriggerEvent& event, bool enter) {
    BoxCollider* trigger = Unpack(event.triggerValue);
    BoxCollider* other = Unpack(event.otherValue);
    auto tell = [enter](BoxCollider* self, BoxCollider* about) {
        if (!self || !about) return;
        SceneObject& object = self->Owner();
        // The count is read again on each pass, so the index stays within it if a handler changes
        // the component list.
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& component = object.ComponentAt(i);
            if (!component.ActiveAndEnabled()) continue;
            if (enter)
                component.OnTriggerEnter(*about);
            else
                component.OnTriggerLeave(*about);
        }
    };
    tell(trigger, other);
    tell(other, trigger);
}

void PhysicsSystem::PhysicsPhase(World&) {
    Sync();
    space_.Step();
    // Handlers may move things and so change the lists' source; walk by index over what Step gave.
    for (std::size_t i = 0; i < space_.Leaves().size(); ++i)
        Dispatch(space_.Leaves()[i], false);
    for (std::size_t i = 0; i < space_.Enters().size(); ++i)
        Dispatch(space_.Enters()[i], true);
}

} // namespace engine
