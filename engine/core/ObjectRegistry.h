#pragma once
// The slot table that turns ids into live objects. Registration hands out an id; unregistering
// bumps the slot's generation, which is what turns every handle to the object null.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class ObjectRegistry {
public:
    static void Register(Object& object);
    static void Unregister(Object& object);
    // How many objects have gone since start-up: ids resolve as before while it stays.
    static std::uint64_t Departures() { return departures_; }
    static Object* Resolve(ObjectId id) {
        auto& slots = Slots();
        if (id.index >= slots.size()) return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static inline std::uint64_t departures_ = 0;
    static std::vector<Slot>& Slots();
    static std::vector<std::uint32_t>& FreeSlots();
};

} // namespace engine
