/*
 * Checks a pool that hands out memory by size class, and the placement of engine objects that ask
 * for cache-line alignment. The pool tests allocate blocks, have Fill write a byte derived from
 * the index through each of them, and let ExpectIntact read everything back while all blocks are
 * still held, so memory shared by two blocks shows up as a wrong byte. Blocks go back with the
 * size they were requested with, since Release takes that size along with the pointer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Object.h"

namespace {

using engine::BlockPool;

struct Block {
    void* memory;
    std::size_t size;
};

// Fills each block whole with a byte of its own, so that two blocks sharing memory show.
void Fill(const std::vector<Block>& blocks) {
    // The remainder keeps the value within one byte: block 250 is filled with 250 and block 251
    // starts again at 0.
    for (std::size_t i = 0; i < blocks.size(); ++i)
        std::memset(blocks[i].memory, static_cast<int>(i % 251), blocks[i].size);
}

void ExpectIntact(const std::vector<Block>& blocks) {
    // Derives the expected byte from the index, so it needs the same vector in the same order as
    // Fill got. ASSERT_EQ leaves the function at the first wrong byte, which keeps one overlap
    // from printing thousands of failures.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(blocks[i].memory);
        for (std::size_t b = 0; b < blocks[i].size; ++b)
            ASSERT_EQ(bytes[b], i % 251) << "block " << i << " of " << blocks[i].size << " bytes, byte " << b;
    }
}

TEST(BlockPool, BlocksOfMixedSizesAcrossSeveralLargeBlocksNeitherOverlapNorStraddleCacheLines) {
    BlockPool pool;
    std::vector<Block> blocks;
    const std::size_t sizes[] = {1, 64, 65, 288, 2240, BlockPool::kLargest, BlockPool::kLargest + 1, 40000};
    std::size_t total = 0;
    std::uint64_t pooled = 0;
    // total counts requested bytes, heap blocks included, so the loop ends once three chunks'
    // worth has been asked for.
    for (std::size_t i = 0; total < 3 * BlockPool::kChunk; ++i) {
        const std::size_t size = sizes[i % std::size(sizes)];
        blocks.push_back({pool.Allocate(size), size});
        total += size;
        if (size > BlockPool::kLargest) continue; // from the general heap
        ++pooled;
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back().memory) % BlockPool::kStep, 0u);
    }
    Fill(blocks);
    ExpectIntact(blocks);
    // Requests above kLargest must not show in the pool's count.
    EXPECT_EQ(pool.HandedOut(), pooled);
    for (const Block& block : blocks)
        pool.Release(block.memory, block.size);
}

TEST(BlockPool, AReleasedBlockServesTheNextRequestOfItsSizeClassOnly) {
    BlockPool pool;
    void* first = pool.Allocate(100);
    void* other = pool.Allocate(300);
    pool.Release(first, 100);
    // 200 bytes need four cache lines, so the free two-line block must be passed over.
    void* differentClass = pool.Allocate(200);
    EXPECT_NE(differentClass, first);
    void* sameClass = pool.Allocate(128); // 100 and 128 both take two cache lines
    EXPECT_EQ(sameClass, first);
    void* fresh = pool.Allocate(128);
    EXPECT_NE(fresh, first);

    std::vector<Block> live{{sameClass, 128}, {other, 300}, {differentClass, 200}, {fresh, 128}};
    Fill(live);
    ExpectIntact(live);
    // Five calls to Allocate were made; the release in between does not lower the count, and
    // reusing the freed block raises it like any other request.
    EXPECT_EQ(pool.HandedOut(), 5u);
    for (const Block& block : live)
        pool.Release(block.memory, block.size);
}

struct alignas(64) LineAligned : engine::Object {
    char bytes[200];
};
// The array alone is three times kLargest, so this type covers objects too big for a pooled block.
struct alignas(64) LargeLineAligned : engine::Object {
    char bytes[3 * BlockPool::kLargest];
};

template <class T> void ExpectMadeOnACacheLine() {
    // Holding all eight objects alive forces eight different addresses, so one that happens to be
    // aligned cannot pass for the rest.
    std::vector<std::unique_ptr<T>> made;
    for (int i = 0; i < 8; ++i) {
        made.push_back(std::make_unique<T>());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(made.back().get()) % 64, 0u)
            << sizeof(T) << " bytes, " << i;
    }
}

TEST(BlockPool, ObjectsOfTypesAlignedToACacheLineAreMadeOnOne) {
    ExpectMadeOnACacheLine<LineAligned>();
    ExpectMadeOnACacheLine<LargeLineAligned>();
}

} // namespace
