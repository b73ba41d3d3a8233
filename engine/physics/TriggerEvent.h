#pragma once
#include <cstdint>

#include "engine/physics/BoxId.h"

namespace engine {

// A trigger volume and a solid box that started or stopped overlapping. The user values are the
// ones the boxes had while they overlapped, so a leave still names a box removed since.
struct TriggerEvent {
    BoxId trigger;
    BoxId other;
    std::uint64_t triggerValue = 0;
    std::uint64_t otherValue = 0;
};

} // namespace engine
