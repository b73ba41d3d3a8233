#include "engine/core/RoutineFramePool.h"

#include "engine/core/BlockPool.h"

namespace engine {
namespace {

// Never destroyed: a routine of a static world may end after every other static.
BlockPool& Frames() {
    static BlockPool* frames = new BlockPool;
    return *frames;
}

} // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    return Frames().Allocate(size);
}

void RoutineFramePool::Release(void* memory, std::size_t size) noexcept {
    Frames().Release(memory, size);
}

} // namespace engine
