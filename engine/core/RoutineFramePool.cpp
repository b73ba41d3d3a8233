#include "engine/core/RoutineFramePool.h"

#include <array>
#include <new>

namespace engine {
namespace {

constexpr std::size_t kSmallest = 64;
constexpr std::size_t kClasses = 8; // 64 B .. 8 KiB; larger frames go to the heap

struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, kClasses>& FreeLists() {
    static std::array<FreeBlock*, kClasses> lists{};
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    std::size_t klass = 0;
    for (std::size_t capacity = kSmallest; capacity < size; capacity <<= 1)
        ++klass;
    return klass;
}

} // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    std::size_t klass = ClassOf(size);
    if (klass >= kClasses) return ::operator new(size);
    FreeBlock*& head = FreeLists()[klass];
    if (head) {
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    return ::operator new(kSmallest << klass);
}

void RoutineFramePool::Release(void* memory, std::size_t size) noexcept {
    std::size_t klass = ClassOf(size);
    if (klass >= kClasses) {
        ::operator delete(memory);
        return;
    }
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = FreeLists()[klass];
    FreeLists()[klass] = block;
}

} // namespace engine
