#pragma once
// The ids a draw list holds for the mesh and texture names content uses: the backend that draws
// the list hands them out, making each mesh or texture on first use.
#include <cstdint>
#include <string_view>

#include "engine/render/RenderFrame.h"

namespace engine {

class DrawIds {
public:
    DrawIds() : serial_(++lastSerial_) {}
    DrawIds(const DrawIds&) = delete;
    DrawIds& operator=(const DrawIds&) = delete;
    virtual ~DrawIds() = default;
    virtual MeshId Mesh(std::string_view name) = 0;
    virtual TextureId Texture(std::string_view name) = 0;
    // Never the same for two sets of ids in a run (never 0), so that an id remembered from one
    // set is not taken for another made at the same address.
    std::uint64_t Serial() const { return serial_; }

private:
    static inline std::uint64_t lastSerial_ = 0;
    std::uint64_t serial_;
};

} // namespace engine
