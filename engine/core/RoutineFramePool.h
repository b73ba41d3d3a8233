#pragma once
// Recycles the memory of coroutine frames by size class (a BlockPool of their own), so that
// starting a routine in the frame loop allocates nothing once each size has been seen.
#include <cstddef>

namespace engine {

class RoutineFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* memory, std::size_t size) noexcept;
};

} // namespace engine
