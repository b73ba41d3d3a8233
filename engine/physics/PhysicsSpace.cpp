/*
 * Stores each box at a slot index shared by two arrays, one with its definition and generation,
 * one with the oriented box and layer bit that ray casts read. Callers hold ids; changes to a box
 * go through Live, which turns away stale ones, and enabled boxes are also listed in the grid
 * under the same index. Ray casts walk the grid and keep the nearest entry. Step rebuilds the
 * sorted list of overlapping pairs and compares it with the list from the step before, so pose
 * changes must be pushed before Step to count in it.
 */
#include "engine/physics/PhysicsSpace.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include <glm/geometric.hpp>

namespace engine {

namespace {
// Stands for no hit yet in RayCastIndex.
constexpr std::uint32_t kNoBox = std::numeric_limits<std::uint32_t>::max();

// Keeps the shift in 1u << layer within 32 bits: 40 becomes 31 and -3 becomes 0.
int ClampLayer(int layer) {
    return std::clamp(layer, 0, 31);
}

// Ties references, so comparing copies nothing. Generations are part of the key: a slot reused
// between steps gives a leave for the old box and an enter for the new one. User values are not,
// so changing one neither ends nor begins a pair.
auto PairKey(const TriggerEvent& pair) {
    return std::tie(pair.trigger.index, pair.trigger.generation, pair.other.index, pair.other.generation);
}
bool PairBefore(const TriggerEvent& a, const TriggerEvent& b) {
    return PairKey(a) < PairKey(b);
}
} // namespace

// Room for the pairs of a busy level up front, so that a frame in which a piece first touches a
// trigger does not allocate.
PhysicsSpace::PhysicsSpace() {
    for (std::vector<TriggerEvent>* pairs : {&previous_, &current_, &enters_, &leaves_})
        pairs->reserve(kPairsUpFront);
}

// Takes the most recently freed slot before growing the arrays, which must grow together to keep
// one index valid in both.
BoxId PhysicsSpace::Add(const BoxDef& def) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
        bodies_.emplace_back();
    }
    Record& record = records_[index];
    record.def = def;
    record.def.layer = ClampLayer(def.layer);
    record.alive = true;
    // A new slot starts at 0 and so hands out 1. After the largest value the counter wraps to 0,
    // which would be a null id, so it is moved on to 1.
    if (++record.generation == 0) record.generation = 1;
    bodies_[index].layerBit = 1u << record.def.layer;
    if (record.def.trigger) {
        record.triggerSlot = static_cast<std::uint32_t>(triggers_.size());
        triggers_.push_back(index);
    }
    ++count_;
    // The grid is given the oriented box, so it has to be built before the insert.
    Reshape(index);
    if (record.def.enabled) grid_.Insert(index, bodies_[index].box);
    return {index, record.generation};
}

void PhysicsSpace::Update(BoxId id, const glm::vec3& centre, const glm::vec3& halfExtents,
                          const glm::quat& rotation) {
    Record* record = Live(id);
    if (record == nullptr) return;
    if (record->def.centre == centre && record->def.halfExtents == halfExtents &&
        record->def.rotation == rotation) {
        return; // the owner may push every collider's pose every frame
    }
    record->def.centre = centre;
    record->def.halfExtents = halfExtents;
    record->def.rotation = rotation;
    Reshape(id.index);
    // A disabled box is reshaped but stays out of the grid; SetEnabled later inserts it with its
    // current pose.
    if (record->def.enabled) grid_.Move(id.index, bodies_[id.index].box);
}

void PhysicsSpace::SetEnabled(BoxId id, bool enabled) {
    Record* record = Live(id);
    // Returning when the state is unchanged stops a listed box from being inserted a second time.
    if (record == nullptr || record->def.enabled == enabled) return;
    record->def.enabled = enabled;
    if (enabled) {
        grid_.Insert(id.index, bodies_[id.index].box);
    } else {
        grid_.Erase(id.index);
    }
}

void PhysicsSpace::SetLayer(BoxId id, int layer) {
    Record* record = Live(id);
    if (record == nullptr) return;
    record->def.layer = ClampLayer(layer);
    bodies_[id.index].layerBit = 1u << record->def.layer;
}

void PhysicsSpace::Remove(BoxId id) {
    Record* record = Live(id);
    if (record == nullptr) return;
    grid_.Erase(id.index);
    // Fills the gap with the last trigger, so no search or shift is needed. With triggers_ {4, 7,
    // 9}, removing box 4 gives {9, 7}, and record 9 must learn its new place 0 or its own removal
    // would overwrite the wrong entry. When the box is itself the last, it just overwrites itself.
    if (record->def.trigger) {
        const std::uint32_t moved = triggers_.back();
        triggers_[record->triggerSlot] = moved;
        records_[moved].triggerSlot = record->triggerSlot;
        triggers_.pop_back();
    }
    // The generation stays until the slot is reused; until then this flag is what makes old ids
    // stale. Pairs in previous_ are left alone, so the next Step reports them as leaves.
    record->alive = false;
    freeSlots_.push_back(id.index);
    --count_;
}

bool PhysicsSpace::Contains(BoxId id) const {
    return id.index < records_.size() && records_[id.index].alive &&
           records_[id.index].generation == id.generation && !id.IsNull();
}

// Points into records_, so an Add that grows the array invalidates it.
const BoxDef* PhysicsSpace::Find(BoxId id) const {
    return Contains(id) ? &records_[id.index].def : nullptr;
}

PhysicsSpace::Record* PhysicsSpace::Live(BoxId id) {
    return Contains(id) ? &records_[id.index] : nullptr;
}

void PhysicsSpace::Reshape(std::uint32_t index) {
    Record& record = records_[index];
    Body& body = bodies_[index];
    body.box = OrientedBox::Make(record.def.centre, record.def.halfExtents, record.def.rotation);
}

std::optional<RayHit> PhysicsSpace::RayCast(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, std::uint32_t skipLayers) const {
    const std::optional<IndexHit> hit = RayCastIndex(origin, direction, maxDistance, skipLayers);
    if (!hit) return std::nullopt;
    const Record& record = records_[hit->index];
    return RayHit{{hit->index, record.generation}, record.def.userValue, hit->point, hit->distance};
}

std::optional<PhysicsSpace::IndexHit> PhysicsSpace::RayCastIndex(const glm::vec3& origin,
                                                                 const glm::vec3& direction,
                                                                 float maxDistance,
                                                                 std::uint32_t skipLayers) const {
    const float length = glm::length(direction);
    // The negated comparisons also reject NaN, which fails every ordering test. An infinite
    // maxDistance passes.
    if (!(length > 0.0f) || !std::isfinite(length) || !std::isfinite(origin.x) || !std::isfinite(origin.y) ||
        !std::isfinite(origin.z) || !(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    const glm::vec3 unit = direction / length;
    float best = INFINITY;
    std::uint32_t bestIndex = kNoBox;
    // Each call hands the walk the nearest distance so far, infinite until something is hit.
    grid_.WalkRay(origin, unit, maxDistance, [&](std::uint32_t index) {
        const Body& body = bodies_[index];
        if ((body.layerBit & skipLayers) != 0) return best;
        const float distance = body.box.RayEntry(origin, unit);
        if (distance < 0.0f || distance > maxDistance) return best;
        // The index breaks ties, so the result does not depend on the order of the walk: with
        // boxes 3 and 8 both entered at 2.5, box 3 wins even if 8 came first.
        if (distance < best || (distance == best && index < bestIndex)) {
            best = distance;
            bestIndex = index;
        }
        return best;
    });
    if (bestIndex == kNoBox) return std::nullopt;
    return IndexHit{bestIndex, origin + unit * best, best};
}

void PhysicsSpace::Step() {
    current_.clear();
    // The pairs are sorted below, so the order in which the volumes are visited plays no part.
    for (const std::uint32_t index : triggers_) {
        const Record& trigger = records_[index];
        if (!trigger.def.enabled) continue;
        const OrientedBox& volume = bodies_[index].box;
        const Aabb& bounds = grid_.BoundsOf(index);
        grid_.ForEachNear(bounds, [&](std::uint32_t otherIndex) {
            const Record& other = records_[otherIndex];
            // The cheap tests come first: the trigger flag, then the world bounds, and only then
            // the separating-axis test.
            if (other.def.trigger || !bounds.Overlaps(grid_.BoundsOf(otherIndex))) return;
            if (!volume.Overlaps(bodies_[otherIndex].box)) return;
            current_.push_back({{index, trigger.generation},
                                {otherIndex, other.generation},
                                trigger.def.userValue,
                                other.def.userValue});
        });
    }
    std::sort(current_.begin(), current_.end(), PairBefore);

    // Both lists are sorted: one merge finds the pairs that ended and the ones that began.
    enters_.clear();
    leaves_.clear();
    auto before = previous_.begin();
    auto now = current_.begin();
    // The smaller pair exists in one list only. With (1,5), (1,9) before and (1,7), (1,9) now,
    // (1,5) leaves, (1,7) enters, and (1,9) advances both sides unreported.
    while (before != previous_.end() || now != current_.end()) {
        if (now == current_.end() || (before != previous_.end() && PairBefore(*before, *now))) {
            leaves_.push_back(*before++);
        } else if (before == previous_.end() || PairBefore(*now, *before)) {
            enters_.push_back(*now++);
        } else {
            ++before;
            ++now;
        }
    }
    // Swapping keeps both buffers' capacity. A pair that goes on is carried with its latest user
    // values, which its leave will report.
    std::swap(previous_, current_);
}

} // namespace engine
