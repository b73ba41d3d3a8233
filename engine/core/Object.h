#pragma once
// Base of everything a handle can point at. Objects are registered in the process-wide
// ObjectRegistry while they live; a copy is a new, unregistered object.
//
// Objects live in a pool of their own (BlockPool), side by side in the order they were made, not
// scattered over the general heap; under AddressSanitizer they take the general heap, where its
// checks of every allocation (leaks, use after free) see them.
#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/core/ObjectId.h"

namespace engine {

class Object {
public:
    Object() = default;
    Object(const Object&) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id_; }

    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;
    // For types aligned beyond the usual 16 bytes (at most to a cache line, as the pool's blocks are).
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept;
    // Objects the pool has handed out since start-up, so that a count of the allocations a
    // frame makes can include them.
    static std::uint64_t PooledAllocations();

private:
    friend class ObjectRegistry;
    ObjectId id_;
};

} // namespace engine
