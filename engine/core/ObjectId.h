#pragma once
// Identity of every scene object and component: a slot index and the generation of that slot.
// A slot is reused only with a new generation, so an id of a destroyed thing never resolves again.
#include <cstdint>
#include <functional>

namespace engine {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 is never issued: a default id is the null id

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

} // namespace engine

template <> struct std::hash<engine::ObjectId> {
    std::size_t operator()(engine::ObjectId id) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t(id.generation) << 32) | id.index);
    }
};
