// Where objects are allocated (see Object.h).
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
    ::operator delete(memory, size);
}

std::uint64_t Object::PooledAllocations() {
    if constexpr (kPooled) return Pool().HandedOut();
    return 0;
}

} // namespace engine
