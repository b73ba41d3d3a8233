#pragma once
// The broad phase: a uniform grid over the x-z plane (scenes are laid out flat), each cell an endless
// column in y listing the boxes whose bounds reach into it, with the bounds kept in the list
// itself, so a ray can pass by a cell's boxes without touching the boxes. Boxes outside the grid,
// or too large to list cell by cell, sit in one loose list that every query looks at. The grid
// re-buckets itself when the boxes outgrow the layout it was built for.
//
// The cells' lists are slices of one array laid out in cell order, each with room to spare, so a
// ray walking along a row reads neighbouring memory rather than a heap block per cell. A full cell
// moves its slice, with more room, to the end of the array; once the slices left behind make up
// half of it, the array is laid out afresh in cell order. Slices only grow until the next
// re-bucketing, so once the grid has grown to the scene moving boxes never allocates.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Aabb.h"
#include "engine/physics/OrientedBox.h"

namespace engine {

class BoxGrid {
public:
    // 0 chooses the cell size from the boxes at every re-bucketing; anything else fixes it.
    void SetCellSize(float size);

    void Insert(std::uint32_t index, const OrientedBox& box);
    void Move(std::uint32_t index, const OrientedBox& box);
    void Erase(std::uint32_t index);
    bool Contains(std::uint32_t index) const { return index < members_.size() && members_[index].listed; }
    // The bounds of a listed box, as OrientedBox::Bounds gives them.
    const Aabb& BoundsOf(std::uint32_t index) const { return members_[index].bounds; }

    // Offers each listed box whose bounds the ray enters no farther than the best hit so far once,
    // nearest cells first, to `test`, which returns the distance of the best hit so far (infinity for
    // none). The walk stops once that hit lies before the exit of the current cell: a box met only in
    // later cells cannot be hit sooner.
    template <class Test>
    void WalkRay(const glm::vec3& origin, const glm::vec3& unitDirection, float maxDistance,
                 Test&& test) const;

    // Offers each listed box whose cells meet `bounds` once (a superset of the boxes that overlap).
    template <class Visit> void ForEachNear(const Aabb& bounds, Visit&& visit) const;

private:
    enum class Place : std::uint8_t { Cells, Outside, Large };
    struct Entry {
        Aabb bounds; // kept in the list itself, so a ray can pass by a cell's boxes without touching them
        std::uint32_t index;
    };
    struct Cell {
        float low = INFINITY; // the y range its boxes have covered since the last re-bucketing
        float high = -INFINITY;
        std::uint32_t first = 0; // its slice of entries_: `count` entries in room for `room`
        std::uint32_t count = 0;
        std::uint32_t room = 0;
    };
    struct Member {
        Aabb bounds;
        Entry entry{};
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        Place place = Place::Outside;
        bool listed = false;
    };

    void List(std::uint32_t index);
    void Unlist(std::uint32_t index);
    // Works out where a box belongs; for Place::Cells also its cell range.
    void Locate(Member& member) const;
    // Adds a located box's entries to the lists of its place.
    void Enlist(std::uint32_t index);
    // Gives a full cell's slice more room.
    void Grow(Cell& cell);
    void Compact();
    void Rebuild();
    bool ChooseLayout();
    void MaybeRebuild();
    std::uint32_t NextStamp() const;
    // Cell numbers clamped to the grid (in float first, so far-away values cannot overflow an int).
    // Clamped at 0 first, the value truncates to what floor would give, at a fraction of its cost.
    static int CellNumber(float offset, float invCell, int count) {
        return static_cast<int>(std::clamp(offset * invCell, 0.0f, static_cast<float>(count - 1)));
    }
    int CellX(float x) const { return CellNumber(x - minX_, invCell_, countX_); }
    int CellZ(float z) const { return CellNumber(z - minZ_, invCell_, countZ_); }
    std::size_t CellAt(int x, int z) const { return static_cast<std::size_t>(z) * countX_ + x; }
    const Entry* EntriesOf(const Cell& cell) const { return entries_.data() + cell.first; }

    std::vector<Member> members_;
    std::vector<Cell> cells_; // row-major, z rows of x cells; empty when there is no grid
    std::vector<Entry> entries_;
    std::vector<Entry> compacted_; // where Compact lays the slices out, kept for the next time
    std::size_t abandoned_ = 0;    // room in entries_ that slices moved away from
    std::vector<Entry> loose_;
    std::vector<float> footprints_;             // scratch of ChooseLayout, kept so re-bucketing can reuse it
    mutable std::vector<std::uint32_t> stamps_; // per box: the query that last offered it
    mutable std::uint32_t stamp_ = 0;
    float fixedCellSize_ = 0.0f;
    float cellSize_ = 1.0f;
    float invCell_ = 1.0f;
    float minX_ = 0.0f, minZ_ = 0.0f, maxX_ = 0.0f, maxZ_ = 0.0f;
    int countX_ = 0, countZ_ = 0;
    std::uint32_t listedCount_ = 0;
    std::uint32_t outsideCount_ = 0;
    std::uint32_t builtFor_ = 0;
};

// [SECTION] queries, in the header so the per-box test inlines into the walk

namespace detail {
// Narrows [near, far] to the part of the ray whose coordinate lies in [low, high].
inline bool ClipToSlab(float start, float speed, float low, float high, float& near, float& far) {
    if (speed == 0.0f) return start >= low && start <= high;
    float a = (low - start) / speed;
    float b = (high - start) / speed;
    if (a > b) std::swap(a, b);
    near = std::max(near, a);
    far = std::min(far, b);
    return near <= far;
}

// Per axis, the reciprocal of a unit direction; an axis the ray hardly moves along gets a huge
// finite value instead, so that no product below is NaN and the slabs stay conservative.
inline glm::vec3 SlabSpeeds(const glm::vec3& unitDirection) {
    glm::vec3 inverse;
    for (int axis = 0; axis < 3; ++axis)
        inverse[axis] = std::fabs(unitDirection[axis]) > 1e-30f ? 1.0f / unitDirection[axis] : 1e30f;
    return inverse;
}

// False only when the ray surely misses the bounds, leaves them behind its origin, or enters them
// farther than `limit`. Branch-free: most boxes a ray passes by are missed, and unpredictably.
inline bool MayEnter(const Aabb& bounds, const glm::vec3& origin, const glm::vec3& inverse, float limit) {
    const float x0 = (bounds.min.x - origin.x) * inverse.x;
    const float x1 = (bounds.max.x - origin.x) * inverse.x;
    const float y0 = (bounds.min.y - origin.y) * inverse.y;
    const float y1 = (bounds.max.y - origin.y) * inverse.y;
    const float z0 = (bounds.min.z - origin.z) * inverse.z;
    const float z1 = (bounds.max.z - origin.z) * inverse.z;
    const float near = std::max(std::max(std::min(x0, x1), std::min(y0, y1)), std::min(z0, z1));
    const float far = std::min(std::min(std::max(x0, x1), std::max(y0, y1)), std::max(z0, z1));
    return (near <= far) & (far >= 0.0f) & (near <= limit);
}
} // namespace detail

template <class Test>
void BoxGrid::WalkRay(const glm::vec3& origin, const glm::vec3& unitDirection, float maxDistance,
                      Test&& test) const {
    const std::uint32_t stamp = NextStamp();
    const glm::vec3 inverse = detail::SlabSpeeds(unitDirection);
    float best = INFINITY;
    for (const Entry& entry : loose_) {
        if (detail::MayEnter(entry.bounds, origin, inverse, std::min(best, maxDistance)))
            best = test(entry.index);
    }
    if (cells_.empty()) return;
    float near = 0.0f;
    float far = maxDistance;
    if (!detail::ClipToSlab(origin.x, unitDirection.x, minX_, maxX_, near, far) ||
        !detail::ClipToSlab(origin.z, unitDirection.z, minZ_, maxZ_, near, far) || best < near) {
        return;
    }
    int x = CellX(origin.x + unitDirection.x * near);
    int z = CellZ(origin.z + unitDirection.z * near);
    const int stepX = unitDirection.x > 0.0f ? 1 : (unitDirection.x < 0.0f ? -1 : 0);
    const int stepZ = unitDirection.z > 0.0f ? 1 : (unitDirection.z < 0.0f ? -1 : 0);
    // Cell borders are worked out from the cell number each time rather than summed up, so that
    // a long walk does not drift.
    const float perX = stepX != 0 ? 1.0f / unitDirection.x : 0.0f;
    const float perZ = stepZ != 0 ? 1.0f / unitDirection.z : 0.0f;
    const float startX = minX_ - origin.x + (stepX > 0 ? cellSize_ : 0.0f);
    const float startZ = minZ_ - origin.z + (stepZ > 0 ? cellSize_ : 0.0f);
    auto borderX = [&](int cell) {
        return stepX == 0 ? INFINITY : (startX + static_cast<float>(cell) * cellSize_) * perX;
    };
    auto borderZ = [&](int cell) {
        return stepZ == 0 ? INFINITY : (startZ + static_cast<float>(cell) * cellSize_) * perZ;
    };
    float nextX = borderX(x);
    float nextZ = borderZ(z);
    float enter = near;
    for (;;) {
        const float exit = std::min({nextX, nextZ, far});
        const Cell& cell = cells_[CellAt(x, z)];
        // Skip the cell when the ray passes over or under all its boxes.
        const float y0 = unitDirection.y == 0.0f ? origin.y : origin.y + unitDirection.y * enter;
        const float y1 = unitDirection.y == 0.0f ? origin.y : origin.y + unitDirection.y * exit;
        if (std::max(y0, y1) >= cell.low && std::min(y0, y1) <= cell.high) {
            const Entry* entries = EntriesOf(cell);
            for (std::uint32_t i = 0; i < cell.count; ++i) {
                const Entry& entry = entries[i];
                if (!detail::MayEnter(entry.bounds, origin, inverse, std::min(best, maxDistance)) ||
                    stamps_[entry.index] == stamp) {
                    continue;
                }
                stamps_[entry.index] = stamp;
                best = test(entry.index);
            }
        }
        if (best < exit || exit >= far) return;
        enter = exit;
        if (nextX <= nextZ) {
            x += stepX;
            if (x < 0 || x >= countX_) return;
            nextX = borderX(x);
        } else {
            z += stepZ;
            if (z < 0 || z >= countZ_) return;
            nextZ = borderZ(z);
        }
    }
}

template <class Visit> void BoxGrid::ForEachNear(const Aabb& bounds, Visit&& visit) const {
    const std::uint32_t stamp = NextStamp();
    for (const Entry& entry : loose_)
        visit(entry.index);
    if (cells_.empty() || bounds.max.x < minX_ || bounds.min.x > maxX_ || bounds.max.z < minZ_ ||
        bounds.min.z > maxZ_) {
        return;
    }
    const int x0 = CellX(bounds.min.x);
    const int x1 = CellX(bounds.max.x);
    const int z0 = CellZ(bounds.min.z);
    const int z1 = CellZ(bounds.max.z);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const Cell& cell = cells_[CellAt(x, z)];
            if (bounds.max.y < cell.low || bounds.min.y > cell.high) continue;
            const Entry* entries = EntriesOf(cell);
            for (std::uint32_t i = 0; i < cell.count; ++i) {
                const Entry& entry = entries[i];
                if (stamps_[entry.index] == stamp) continue;
                stamps_[entry.index] = stamp;
                visit(entry.index);
            }
        }
    }
}

} // namespace engine
