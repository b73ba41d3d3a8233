#include "engine/core/BlockPool.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define PRISM_POISON(memory, size) ASAN_POISON_MEMORY_REGION(memory, size)
#define PRISM_UNPOISON(memory, size) ASAN_UNPOISON_MEMORY_REGION(memory, size)
#else
#define PRISM_POISON(memory, size) ((void)(memory), (void)(size))
#define PRISM_UNPOISON(memory, size) ((void)(memory), (void)(size))
#endif

namespace engine {
namespace {

// A large block on a huge page's boundary can be backed by one; elsewhere a cache line will do.
#if defined(MADV_HUGEPAGE)
constexpr std::size_t kChunkAlignment = BlockPool::kChunk;
#else
constexpr std::size_t kChunkAlignment = BlockPool::kStep;
#endif

std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / BlockPool::kStep;
}

} // namespace

BlockPool::~BlockPool() {
    for (void* chunk : chunks_) {
        PRISM_UNPOISON(chunk, kChunk);
        std::free(chunk);
    }
}

void* BlockPool::Allocate(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    const std::size_t klass = ClassOf(size);
    const std::size_t blockSize = (klass + 1) * kStep;
    ++handedOut_;
    if (FreeBlock* block = free_[klass]) {
        PRISM_UNPOISON(block, blockSize);
        free_[klass] = block->next;
        return block;
    }
    if (next_ == nullptr || static_cast<std::size_t>(end_ - next_) < blockSize) {
        void* chunk = std::aligned_alloc(kChunkAlignment, kChunk);
        if (chunk == nullptr) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
        madvise(chunk, kChunk, MADV_HUGEPAGE); // advice only: without huge pages it still works
#endif
        chunks_.push_back(chunk);
        next_ = static_cast<char*>(chunk);
        end_ = next_ + kChunk;
        PRISM_POISON(next_, kChunk);
    }
    void* block = next_;
    next_ += blockSize;
    PRISM_UNPOISON(block, blockSize);
    return block;
}

void BlockPool::Release(void* memory, std::size_t size) noexcept {
    if (memory == nullptr) return;
    if (size > kLargest) {
        ::operator delete(memory);
        return;
    }
    const std::size_t klass = ClassOf(size);
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = free_[klass];
    free_[klass] = block;
    // The link stays readable for the pool; the rest of the block is off limits until reused.
    PRISM_POISON(reinterpret_cast<char*>(block) + sizeof(FreeBlock), (klass + 1) * kStep - sizeof(FreeBlock));
}

} // namespace engine
