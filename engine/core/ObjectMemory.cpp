// Where objects are allocated (see Object.h).
#include <cstddef>

#include "engine/core/BlockPool.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// Never destroyed: objects of static worlds may be destroyed after every other static.
BlockPool& Pool() {
    static BlockPool* pool = new BlockPool;
    return *pool;
}

// A pool block starts on a cache line; blocks above the largest come from the general heap.
bool PooledWith(std::size_t size, std::align_val_t alignment) {
    return kPooled && size <= BlockPool::kLargest && static_cast<std::size_t>(alignment) <= BlockPool::kStep;
}

} // namespace

void* Object::operator new(std::size_t size) {
    if constexpr (kPooled) return Pool().Allocate(size);
    return ::operator new(size);
}

void Object::operator delete(void* memory, std::size_t size) noexcept {
    if constexpr (kPooled) {
        Pool().Release(memory, size);
        return;
    }
    // The unsized forms: clang before 19 declares the sized ones only with -fsized-deallocation.
    ::operator delete(memory);
}

void* Object::operator new(std::size_t size, std::align_val_t alignment) {
    if (PooledWith(size, alignment)) return Pool().Allocate(size);
    return ::operator new(size, alignment);
}

void Object::operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept {
    if (PooledWith(size, alignment)) {
        Pool().Release(memory, size);
        return;
    }
    ::operator delete(memory, alignment);
}

std::uint64_t Object::PooledAllocations() {
    if constexpr (kPooled) return Pool().HandedOut();
    return 0;
}

} // namespace engine
