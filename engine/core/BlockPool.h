#pragma once
// Small blocks of memory carved, in the order they are asked for, from large blocks that the
// system is asked to back by huge pages; a released block goes on a free list of its size class
// and serves the next request of that class. Objects made one after another (the pieces of a
// level) so lie side by side in few pages, where the general heap scatters them over many small
// pages: a frame that visits thousands of them then misses the caches and the address
// translation cache far less often.
//
// Sizes go up in steps of 64 bytes (each block starts on a cache line) up to kLargest; larger
// requests go to the general heap. Large blocks are kept until the pool is destroyed. A pool
// serves one thread (the world's), so it takes no lock.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class BlockPool {
public:
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kLargest = 4096;
    static constexpr std::size_t kChunk = std::size_t{2} << 20;

    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool();

    void* Allocate(std::size_t size);
    // `size` is the one the block was asked for with.
    void Release(void* memory, std::size_t size) noexcept;
    // Blocks handed out so far, reused ones included.
    std::uint64_t HandedOut() const { return handedOut_; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t kClasses = kLargest / kStep;

    std::array<FreeBlock*, kClasses> free_{};
    std::vector<void*> chunks_;
    char* next_ = nullptr; // the unused rest of the newest chunk
    char* end_ = nullptr;
    std::uint64_t handedOut_ = 0;
};

} // namespace engine
