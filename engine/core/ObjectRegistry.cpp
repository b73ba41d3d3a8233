/*
 * Gives each registered object a slot and takes the slot back when the object is destroyed; the
 * slot freed last is reused first.
 */
#include "engine/core/ObjectRegistry.h"

namespace engine {

// The base destructor runs last, so an object not unregistered earlier still resolves while its
// derived destructors run.
Object::~Object() {
    ObjectRegistry::Unregister(*this);
}

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static std::vector<Slot> slots(1); // slot 0 stays empty so that no live id has index 0 and gen 0
    return slots;
}

std::vector<std::uint32_t>& ObjectRegistry::FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

void ObjectRegistry::Register(Object& object) {
    if (object.id_) return;
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = &object;
    object.id_ = ObjectId{index, slots[index].generation};
}

void ObjectRegistry::Unregister(Object& object) {
    if (!object.id_) return;
    auto& slot = Slots()[object.id_.index];
    slot.object = nullptr;
    // Generation 0 marks the null id, so a wrap skips to 1.
    if (++slot.generation == 0) slot.generation = 1;
    FreeSlots().push_back(object.id_.index);
    object.id_ = {};
    // Makes handles discard their cached pointers and resolve again.
    ++departures_;
}

} // namespace engine
