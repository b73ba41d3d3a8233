#pragma once
// Names one box of a PhysicsSpace. The generation changes every time a slot is reused, so an id
// kept past its box's removal never reaches the box that took the slot.
#include <cstdint>

namespace engine {

struct BoxId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 is never handed out: a default id names nothing

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const BoxId&, const BoxId&) = default;
};

} // namespace engine
