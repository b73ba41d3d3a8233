#include "engine/physics/BoxGrid.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {

namespace {
// A box listed in more cells than this (a floor slab under everything, say) is cheaper to
// test on every query than to list everywhere.
constexpr int kMaxCellsPerBox = 64;
// Bounds on the layout, so a few far-flung boxes cannot make the grid huge.
constexpr int kMaxCellsPerSide = 4096;
constexpr std::size_t kMinCells = 64;
constexpr std::size_t kCellsPerBox = 4;

// The room a slice is given for the boxes its cell holds: some to spare, in proportion, so a
// cell that keeps filling up moves its slice less and less often.
std::uint32_t Room(std::uint32_t count) {
    return count + 1 + count / 2;
}

// Gives a cell its slice at `first` and returns where the next slice may begin.
std::uint32_t Slice(auto& cell, std::uint32_t first) {
    cell.first = first;
    cell.room = Room(cell.count);
    return first + cell.room;
}
} // namespace

void BoxGrid::SetCellSize(float size) {
    fixedCellSize_ = size > 0.0f && std::isfinite(size) ? size : 0.0f;
    Rebuild();
}

void BoxGrid::Insert(std::uint32_t index, const OrientedBox& box) {
    if (index >= members_.size()) {
        members_.resize(index + 1);
        stamps_.resize(index + 1, 0);
    }
    Member& member = members_[index];
    if (member.listed) Unlist(index);
    member.bounds = box.Bounds();
    member.entry = {member.bounds, index};
    member.listed = true;
    ++listedCount_;
    List(index);
    MaybeRebuild();
}

void BoxGrid::Move(std::uint32_t index, const OrientedBox& box) {
    if (!Contains(index)) return;
    Member& member = members_[index];
    const Aabb bounds = box.Bounds();
    member.bounds = bounds;
    member.entry = {bounds, index};
    if (member.place == Place::Cells && !cells_.empty() && bounds.min.x >= minX_ && bounds.max.x <= maxX_ &&
        bounds.min.z >= minZ_ && bounds.max.z <= maxZ_ && CellX(bounds.min.x) == member.x0 &&
        CellX(bounds.max.x) == member.x1 && CellZ(bounds.min.z) == member.z0 &&
        CellZ(bounds.max.z) == member.z1) {
        // Same cells, a box nudged within its place: refresh its entries where they are.
        for (int z = member.z0; z <= member.z1; ++z) {
            for (int x = member.x0; x <= member.x1; ++x) {
                Cell& cell = cells_[CellAt(x, z)];
                Entry* entries = entries_.data() + cell.first;
                for (std::uint32_t i = 0; i < cell.count; ++i) {
                    if (entries[i].index == index) entries[i] = member.entry;
                }
                cell.low = std::min(cell.low, bounds.min.y);
                cell.high = std::max(cell.high, bounds.max.y);
            }
        }
        return;
    }
    Unlist(index);
    List(index);
    MaybeRebuild();
}

void BoxGrid::Erase(std::uint32_t index) {
    if (!Contains(index)) return;
    Unlist(index);
    members_[index].listed = false;
    --listedCount_;
}

void BoxGrid::Locate(Member& member) const {
    const Aabb& b = member.bounds;
    if (!std::isfinite(b.min.x) || !std::isfinite(b.min.z) || !std::isfinite(b.max.x) ||
        !std::isfinite(b.max.z)) {
        member.place = Place::Large; // never counts as straying outside: re-bucketing cannot help it
        return;
    }
    const bool inside =
        !cells_.empty() && b.min.x >= minX_ && b.max.x <= maxX_ && b.min.z >= minZ_ && b.max.z <= maxZ_;
    if (!inside) {
        member.place = Place::Outside;
        return;
    }
    member.x0 = CellX(b.min.x);
    member.x1 = CellX(b.max.x);
    member.z0 = CellZ(b.min.z);
    member.z1 = CellZ(b.max.z);
    const bool large = (member.x1 - member.x0 + 1) * (member.z1 - member.z0 + 1) > kMaxCellsPerBox;
    member.place = large ? Place::Large : Place::Cells;
}

void BoxGrid::List(std::uint32_t index) {
    Locate(members_[index]);
    Enlist(index);
}

void BoxGrid::Enlist(std::uint32_t index) {
    const Member& member = members_[index];
    if (member.place != Place::Cells) {
        if (member.place == Place::Outside) ++outsideCount_;
        loose_.push_back(member.entry);
        return;
    }
    for (int z = member.z0; z <= member.z1; ++z) {
        for (int x = member.x0; x <= member.x1; ++x) {
            Cell& cell = cells_[CellAt(x, z)];
            if (cell.count == cell.room) Grow(cell);
            entries_[cell.first + cell.count++] = member.entry;
            cell.low = std::min(cell.low, member.bounds.min.y);
            cell.high = std::max(cell.high, member.bounds.max.y);
        }
    }
}

void BoxGrid::Grow(Cell& cell) {
    if (abandoned_ + cell.room > entries_.size() / 2) {
        Compact(); // which leaves room in every cell
        return;
    }
    const std::uint32_t first = static_cast<std::uint32_t>(entries_.size());
    const std::uint32_t from = cell.first;
    abandoned_ += cell.room;
    entries_.resize(Slice(cell, first));
    std::copy_n(entries_.begin() + from, cell.count, entries_.begin() + first);
}

void BoxGrid::Compact() {
    std::uint32_t size = 0;
    for (const Cell& cell : cells_)
        size += Room(cell.count);
    compacted_.resize(size);
    std::uint32_t first = 0;
    for (Cell& cell : cells_) {
        std::copy_n(entries_.begin() + cell.first, cell.count, compacted_.begin() + first);
        first = Slice(cell, first);
    }
    entries_.swap(compacted_);
    abandoned_ = 0;
}

void BoxGrid::Unlist(std::uint32_t index) {
    // Swaps the box's entry with the list's last and drops the last.
    auto drop = [index](Entry* entries, std::uint32_t count) {
        Entry* found = std::find_if(entries, entries + count,
                                    [index](const Entry& entry) { return entry.index == index; });
        *found = entries[count - 1];
    };
    Member& member = members_[index];
    if (member.place != Place::Cells) {
        if (member.place == Place::Outside) --outsideCount_;
        drop(loose_.data(), static_cast<std::uint32_t>(loose_.size()));
        loose_.pop_back();
        return;
    }
    for (int z = member.z0; z <= member.z1; ++z) {
        for (int x = member.x0; x <= member.x1; ++x) {
            Cell& cell = cells_[CellAt(x, z)];
            drop(entries_.data() + cell.first, cell.count--);
        }
    }
}

void BoxGrid::MaybeRebuild() {
    if (listedCount_ >= 2 * builtFor_ || outsideCount_ > 8 + listedCount_ / 8) Rebuild();
}

void BoxGrid::Rebuild() {
    loose_.clear();
    cells_.clear();
    entries_.clear();
    outsideCount_ = 0;
    builtFor_ = listedCount_;
    abandoned_ = 0;
    if (ChooseLayout()) cells_.resize(static_cast<std::size_t>(countX_) * countZ_);
    // Count every cell's boxes first, so each slice starts with room for them and some to spare.
    for (Member& member : members_) {
        if (!member.listed) continue;
        Locate(member);
        if (member.place != Place::Cells) continue;
        for (int z = member.z0; z <= member.z1; ++z) {
            for (int x = member.x0; x <= member.x1; ++x)
                ++cells_[CellAt(x, z)].count;
        }
    }
    std::uint32_t size = 0;
    for (Cell& cell : cells_) {
        size = Slice(cell, size);
        cell.count = 0;
    }
    entries_.resize(size);
    for (std::uint32_t index = 0; index < members_.size(); ++index) {
        if (members_[index].listed) Enlist(index);
    }
}

bool BoxGrid::ChooseLayout() {
    Aabb all{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
    std::vector<float>& footprints = footprints_;
    footprints.clear();
    for (const Member& member : members_) {
        const Aabb& b = member.bounds;
        if (!member.listed || !std::isfinite(b.min.x) || !std::isfinite(b.min.z) || !std::isfinite(b.max.x) ||
            !std::isfinite(b.max.z)) {
            continue;
        }
        all.min = glm::min(all.min, b.min);
        all.max = glm::max(all.max, b.max);
        footprints.push_back(std::max(b.max.x - b.min.x, b.max.z - b.min.z));
    }
    if (footprints.empty()) return false;
    const double width = static_cast<double>(all.max.x) - all.min.x;
    const double depth = static_cast<double>(all.max.z) - all.min.z;
    double size = fixedCellSize_;
    if (size == 0.0) {
        // About one box per cell, but no smaller than a typical box, so that most boxes sit in no
        // more than four cells.
        auto middle = footprints.begin() + static_cast<std::ptrdiff_t>(footprints.size() / 2);
        std::nth_element(footprints.begin(), middle, footprints.end());
        size = std::max(static_cast<double>(*middle),
                        std::sqrt(width * depth / static_cast<double>(footprints.size())));
        if (!(size > 0.0)) size = 1.0;
    }
    // Keep the cell count within bounds, coarsening the cells if the boxes are spread wide.
    const double cellBudget = static_cast<double>(std::max(kMinCells, kCellsPerBox * footprints.size()));
    double across = 0.0, down = 0.0;
    for (;; size *= 1.5) {
        across = std::ceil(width / size) + 2.0; // one spare cell on each side
        down = std::ceil(depth / size) + 2.0;
        if (across <= kMaxCellsPerSide && down <= kMaxCellsPerSide && across * down <= cellBudget) break;
    }
    const float cell = static_cast<float>(size);
    minX_ = all.min.x - cell;
    minZ_ = all.min.z - cell;
    maxX_ = minX_ + static_cast<float>(across) * cell;
    maxZ_ = minZ_ + static_cast<float>(down) * cell;
    if (!std::isfinite(maxX_) || !std::isfinite(maxZ_) || !std::isfinite(minX_) || !std::isfinite(minZ_)) {
        return false; // coordinates near the float limit: every box stays loose
    }
    cellSize_ = cell;
    invCell_ = 1.0f / cell;
    countX_ = static_cast<int>(across);
    countZ_ = static_cast<int>(down);
    return true;
}

std::uint32_t BoxGrid::NextStamp() const {
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        stamp_ = 1;
    }
    return stamp_;
}

} // namespace engine
