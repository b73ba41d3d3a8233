#pragma once
// The world's boxes for ray casts and trigger volumes, kept apart from scene objects: the owner
// adds a box per collider, keeps its pose current, and maps the user value in hits and events
// back to the collider.
//
// Rules:
// - Ray casts meet every enabled box (trigger volumes too) except those on skipped layers, and
//   return the nearest entry point; equal distances go to the lower box index.
// - A ray that starts inside a box does not hit it. One that starts on its surface hits it at
//   distance 0 if it heads inward, and not if it heads outward or along the face.
// - Step() pairs each enabled trigger volume with each enabled solid box that shares volume with
//   it (touching faces do not count; layers play no part) and reports the pairs that began and
//   ended since the previous step.
//
// Nothing here allocates per ray cast, nor per step once the pair lists have grown to the
// scene's needs.
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/BoxDef.h"
#include "engine/physics/BoxGrid.h"
#include "engine/physics/BoxId.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/TriggerEvent.h"

namespace engine {

class PhysicsSpace {
public:
    PhysicsSpace();
    BoxId Add(const BoxDef& def);
    // Each of these ignores an id whose box is gone.
    void Update(BoxId id, const glm::vec3& centre, const glm::vec3& halfExtents, const glm::quat& rotation);
    void SetEnabled(BoxId id, bool enabled);
    void SetLayer(BoxId id, int layer);
    void Remove(BoxId id);

    bool Contains(BoxId id) const;
    // The box as last given (layer clamped to 0..31), or null for a stale id.
    const BoxDef* Find(BoxId id) const;
    std::size_t Count() const { return count_; }

    // `direction` need not be unit length; a zero or non-finite ray hits nothing. Bit n of
    // `skipLayers` skips the boxes on layer n.
    std::optional<RayHit> RayCast(const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance = INFINITY, std::uint32_t skipLayers = 0) const;

    // The same cast for an owner that keeps its own table by box index: it reads nothing of the
    // box hit beyond what the walk has tested, so the owner's table is the one further miss.
    struct IndexHit {
        std::uint32_t index = 0;
        glm::vec3 point{0.0f};
        float distance = 0.0f;
    };
    std::optional<IndexHit> RayCastIndex(const glm::vec3& origin, const glm::vec3& direction,
                                         float maxDistance = INFINITY, std::uint32_t skipLayers = 0) const;

    void Step();
    // The pairs that began and ended in the last Step(), each list ordered by trigger box index,
    // then solid box index. Valid until the next Step().
    std::span<const TriggerEvent> Enters() const { return enters_; }
    std::span<const TriggerEvent> Leaves() const { return leaves_; }

    // Fixes the broad phase's cell size (0, the default, chooses it from the boxes).
    void SetCellSize(float size) { grid_.SetCellSize(size); }

private:
    // What a ray cast reads per box, packed into one cache line and aligned to it.
    struct alignas(64) Body {
        OrientedBox box;
        std::uint32_t layerBit = 1;
    };
    struct Record {
        BoxDef def;
        std::uint32_t generation = 0;
        std::uint32_t triggerSlot = 0; // its place in triggers_, for a trigger volume
        bool alive = false;
    };

    Record* Live(BoxId id);
    void Reshape(std::uint32_t index);

    std::vector<Body> bodies_;
    std::vector<Record> records_;
    std::vector<std::uint32_t> freeSlots_;
    // The live trigger volumes, so that a step visits them alone rather than every box.
    std::vector<std::uint32_t> triggers_;
    std::size_t count_ = 0;
    BoxGrid grid_; // lists the enabled boxes only
    static constexpr std::size_t kPairsUpFront = 256;
    std::vector<TriggerEvent> previous_;
    std::vector<TriggerEvent> current_;
    std::vector<TriggerEvent> enters_;
    std::vector<TriggerEvent> leaves_;
};

} // namespace engine
