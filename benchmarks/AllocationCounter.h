#pragma once
// Counts heap allocations of the whole benchmark binary, so that a benchmark can report how many
// a steady-state frame makes. Include in exactly one source file of a benchmark binary.
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Object.h"

namespace bench {
inline std::atomic<long long> allocations{0};
// The heap's allocations and the objects the engine's own pool hands out: a frame that makes an
// object allocates, whether or not the pool had a block to spare.
inline long long Allocations() {
    return allocations.load() + static_cast<long long>(engine::Object::PooledAllocations());
}
} // namespace bench

// Replacing the global operators is the point here; the checker cannot see that they pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
