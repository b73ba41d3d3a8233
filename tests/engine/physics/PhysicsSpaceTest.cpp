/*
 * Drives a whole space of boxes through its public calls and checks two services: finding the
 * nearest box along a ray, and reporting which solid boxes entered or left trigger volumes. Ray
 * casts see changes at once, while enters and leaves are worked out by Step, as the difference
 * from the step before. Small scenes with known answers cover the rules. Two randomised tests then
 * apply the same changes to the space and to Mirror, a plain map that tests its boxes one by one,
 * and require both to agree. Cell sizes are varied because the grid may affect speed but never a
 * result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsSpace.h"

namespace {

using engine::BoxDef;
using engine::BoxId;
using engine::PhysicsSpace;

// Stands for a miss in the tables, so the boxes in these tests take user values from 1 upwards.
constexpr std::uint64_t kNothing = 0;

// Half extents are left at the default, which the expected distances take to be 0.5: the cube at x
// = 2 is met from the origin at 1.5.
BoxDef Cube(glm::vec3 centre, std::uint64_t user, int layer = 0) {
    BoxDef def;
    def.centre = centre;
    def.userValue = user;
    def.layer = layer;
    return def;
}

BoxDef Volume(glm::vec3 centre, std::uint64_t user, int layer = 0) {
    BoxDef def = Cube(centre, user, layer);
    def.trigger = true;
    return def;
}

// Folds a miss and a hit into one number, so that a single comparison checks both whether
// something was hit and what it was.
std::uint64_t HitValue(const std::optional<engine::RayHit>& hit) {
    return hit ? hit->userValue : kNothing;
}

// [SECTION] ray casts

// A row of unit cubes along +x: a solid one at x = 2 (user 1), one on layer 3 at x = 5 (user 2),
// a trigger volume on layer 1 at x = 8 (user 3), and a disabled one behind the origin at x = -3 (user 4).
class RowOfBoxes : public testing::Test {
protected:
    void SetUp() override {
        space.Add(Cube({2, 0, 0}, 1));
        space.Add(Cube({5, 0, 0}, 2, 3));
        space.Add(Volume({8, 0, 0}, 3, 1));
        BoxDef off = Cube({-3, 0, 0}, 4);
        off.enabled = false;
        space.Add(off);
    }
    PhysicsSpace space;
};

// Bit n of skipLayers leaves out layer n, so 0b1001 leaves out layers 0 and 3. The distance counts
// only when a hit is expected.
struct CastCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    std::uint32_t skipLayers;
    std::uint64_t expected;
    float distance;
};

TEST_F(RowOfBoxes, CastRules) {
    // A box that holds the origin is passed over: from x = 2 the next face is at 4.5, which gives
    // 2.5, and from 8.2 going back the far face of the second box at 5.5 gives 2.7. Trigger
    // volumes stop rays like solid boxes do. In the oblique case the ray must cover 2.5 in z at
    // 1.5 per direction length of about 1.53, so the distance is about 2.55.
    const CastCase cases[] = {
        {"first box along the row", {0, 0, 0}, {1, 0, 0}, INFINITY, 0, 1, 1.5f},
        {"direction needs no normalising", {0, 0, 0}, {10, 0, 0}, INFINITY, 0, 1, 1.5f},
        {"bounded just short", {0, 0, 0}, {1, 0, 0}, 1.49f, 0, kNothing, 0},
        {"bounded exactly to the face", {0, 0, 0}, {1, 0, 0}, 1.5f, 0, 1, 1.5f},
        {"layer 0 skipped", {0, 0, 0}, {1, 0, 0}, INFINITY, 1u << 0, 2, 4.5f},
        {"layers 0 and 3 skipped: the trigger volume stops it",
         {0, 0, 0},
         {1, 0, 0},
         INFINITY,
         0b1001,
         3,
         7.5f},
        {"every layer skipped", {0, 0, 0}, {1, 0, 0}, INFINITY, ~0u, kNothing, 0},
        {"skipping other layers makes no difference", {0, 0, 0}, {1, 0, 0}, INFINITY, ~0b1011u, 1, 1.5f},
        {"starting inside the first box", {2, 0, 0}, {1, 0, 0}, INFINITY, 0, 2, 2.5f},
        {"starting inside the trigger volume", {8.2f, 0, 0}, {-1, 0, 0}, INFINITY, 0, 2, 2.7f},
        {"disabled box behind is not hit", {0, 0, 0}, {-1, 0, 0}, INFINITY, 0, kNothing, 0},
        {"straight down onto a box", {5, 10, 0.2f}, {0, -1, 0}, INFINITY, 0, 2, 9.5f},
        {"oblique, between the boxes", {0.5f, 0, -3}, {1, 0, 1}, INFINITY, 0, kNothing, 0},
        {"oblique onto the trigger volume's side",
         {7.5f, 0, -3},
         {0.3f, 0, 1.5f},
         INFINITY,
         0,
         3,
         std::sqrt(0.09f + 2.25f) * (2.5f / 1.5f)},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, INFINITY, 0, kNothing, 0},
        {"negative length", {0, 0, 0}, {1, 0, 0}, -1.0f, 0, kNothing, 0},
    };
    // The size changes while the boxes are already in the space, so the grid has to follow without
    // losing one. A cell of 0.3 is smaller than a cube, and one of 50 is longer than the whole
    // row.
    for (float cellSize : {0.0f, 0.3f, 50.0f}) {
        space.SetCellSize(cellSize);
        for (const CastCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", cell size " << cellSize);
            const auto hit = space.RayCast(c.origin, c.direction, c.maxDistance, c.skipLayers);
            // Has to stop the test on a mismatch, since the lines below read the hit and compare
            // it with a case that expects one.
            ASSERT_EQ(HitValue(hit), c.expected);
            if (!hit) continue;
            EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
            // The direction is normalised because distances are world lengths, not multiples of
            // the direction given: {10, 0, 0} still yields 1.5. The zero direction never gets
            // here, as it is a miss.
            const glm::vec3 expectedPoint = c.origin + glm::normalize(c.direction) * c.distance;
            EXPECT_NEAR(glm::length(hit->point - expectedPoint), 0.0f, 1e-4f);
            // The id in the hit must lead back to the same box through Find.
            EXPECT_EQ(space.Find(hit->box)->userValue, c.expected);
        }
    }
}

TEST_F(RowOfBoxes, ChangesTakeEffectAndStaleIdsAreIgnored) {
    const auto first = space.RayCast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(first);
    const BoxId id = first->box;

    space.SetLayer(id, 7);
    // With bit 7 skipped the first box no longer stops the ray, which goes on to the box at x = 5.
    EXPECT_EQ(HitValue(space.RayCast({0, 0, 0}, {1, 0, 0}, INFINITY, 1u << 7)), 2u);
    space.SetEnabled(id, false);
    EXPECT_EQ(HitValue(space.RayCast({0, 0, 0}, {1, 0, 0})), 2u);
    space.SetEnabled(id, true);
    EXPECT_EQ(HitValue(space.RayCast({0, 0, 0}, {1, 0, 0})), 1u);

    // Far off the board, well outside the grid that was laid over the row.
    space.Update(id, {2, 0, 5000}, {0.5f, 0.5f, 0.5f}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(HitValue(space.RayCast({0, 0, 0}, {1, 0, 0})), 2u);
    // Cast from the box's old place along +z: the near face lies half a unit before 5000, hence
    // 4999.5.
    const auto far = space.RayCast({2, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(far);
    EXPECT_EQ(far->userValue, 1u);
    // Floats near 5000 are about 0.0005 apart, so the tolerance is wider than for the short rays.
    EXPECT_NEAR(far->distance, 4999.5f, 1e-2f);

    space.Remove(id);
    EXPECT_FALSE(space.Contains(id));
    EXPECT_EQ(space.Find(id), nullptr);
    const BoxId heir = space.Add(Cube({2, 0, 0}, 9));
    ASSERT_EQ(heir.index, id.index); // the slot is reused ...
    space.SetEnabled(id, false);     // ... but the old id no longer reaches it
    space.Update(id, {2, 0, 100}, glm::vec3(0.5f), glm::quat(1, 0, 0, 0));
    space.SetLayer(id, 5);
    space.Remove(id);
    // One cast covers all four stale calls. Had the disabling, the move or the removal reached the
    // new box, the ray would meet user 2, and had the layer change reached it, the mask for layer
    // 5 would skip it with the same result.
    EXPECT_EQ(HitValue(space.RayCast({0, 0, 0}, {1, 0, 0}, INFINITY, 1u << 5)), 9u);
    // Four boxes were set up, one was removed and one added. The disabled box still counts.
    EXPECT_EQ(space.Count(), 4u);
}

TEST(PhysicsSpaceCast, EqualDistancesGoToTheLowerIndex) {
    // Two boxes side by side in z, their front faces flush: a ray along the seam grazes both at
    // the same distance. With tiny cells they are listed apart, so the walk must not stop at the
    // first one it meets.
    for (float cellSize : {0.0f, 0.1f}) {
        PhysicsSpace space;
        space.SetCellSize(cellSize);
        // Added first, so it has the lower index and should win the tie. The two cubes meet at z =
        // 0, exactly where the rays run.
        const BoxId right = space.Add(Cube({2, 0, 0.5f}, 1));
        const BoxId left = space.Add(Cube({2, 0, -0.5f}, 2));
        const auto hit = space.RayCast({0, 0, 0}, {1, 0, 0});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->box, right) << cellSize;
        EXPECT_FLOAT_EQ(hit->distance, 1.5f);
        // From the other side the ray meets the back faces, also flush, and the answer must still
        // be the lower index rather than depend on the direction of travel.
        const auto back = space.RayCast({4, 0, 0}, {-1, 0, 0});
        ASSERT_TRUE(back);
        EXPECT_EQ(back->box, right) << cellSize;

        // The lower index wins, whichever box came first.
        space.Remove(right);
        // Takes the slot that was just freed, so its index is below that of the left box although
        // it was added later.
        const BoxId late = space.Add(Cube({2, 0, 0.5f}, 3));
        EXPECT_LT(late.index, left.index);
        EXPECT_EQ(HitValue(space.RayCast({0, 0, 0}, {1, 0, 0})), 3u);
    }
}

TEST(PhysicsSpaceCast, ABoxLiftedOverTheSameCellsIsFoundAtItsNewHeight) {
    PhysicsSpace space;
    BoxId middle;
    // A board of three by three cubes, 3 apart. Index 4 lands on the origin with user value 5, and
    // index 5 at x = 3 with user value 6.
    for (int i = 0; i < 9; ++i) {
        const BoxId id = space.Add(
            Cube({static_cast<float>(i % 3 - 1) * 3, 0, static_cast<float>(i / 3 - 1) * 3}, i + 1u));
        if (i == 4) middle = id;
    }
    // Only y changes, so the box still stands over the same spot in x and z. Its stored height
    // must be refreshed even though its cells are the same.
    space.Update(middle, {0, 4, 0}, glm::vec3(0.5f), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(HitValue(space.RayCast({-1.5f, 4, 0}, {1, 0, 0})), 5u);
    // At the old height the middle is now empty, so the ray passes through to the cube at x = 3.
    EXPECT_EQ(HitValue(space.RayCast({-1.5f, 0, 0}, {1, 0, 0})), 6u);
}

TEST(PhysicsSpaceCast, FloorSlabUnderManyCells) {
    // A slab far larger than the cells the pieces above it set: it must still be found.
    PhysicsSpace space;
    // The cubes' undersides are at y = 0.05, just clear of the slab's top at y = 0.
    for (int i = 0; i < 50; ++i)
        space.Add(Cube({static_cast<float>(i % 10) * 2, 0.55f, static_cast<float>(i / 10) * 2}, 1));
    BoxDef floor = Cube({9, -0.5f, 4}, 2);
    // 400 units wide in x and z, against cubes of 1 set 2 apart.
    floor.halfExtents = {200, 0.5f, 200};
    space.Add(floor);
    // Comes down between the cubes and meets y = 0 at (2, 0, 1.5). On the way it passes the cube
    // at (2, 0.55, 2) narrowly: level with that cube's underside the ray is at z = 1.495, and the
    // cube begins at 1.5.
    const auto hit = space.RayCast({1, 5, 1}, {0.2f, -1, 0.1f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->userValue, 2u);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
}

TEST(PhysicsSpaceCast, BoxesPiledIntoOneCellAndSpreadAgainAreAllFound) {
    // A cell that keeps filling up moves its list, and in the end has every list laid out afresh;
    // no box may be lost on the way, in the crowded cell or in any other.
    PhysicsSpace space;
    space.SetCellSize(1);
    const glm::vec3 small(0.2f);
    const glm::quat none(1, 0, 0, 0);
    // Lays the boxes out in rows of ten, so 37 goes to x = 7, z = 3.
    auto spread = [](int i) { return glm::vec3(static_cast<float>(i % 10), 0, static_cast<float>(i / 10)); };
    std::vector<BoxId> ids;
    for (int i = 0; i < 100; ++i) {
        BoxDef def = Cube(spread(i), i + 1u);
        def.halfExtents = small;
        ids.push_back(space.Add(def));
    }
    // Stacks all boxes over the same x and z, one unit apart in height. They are 0.4 high, so they
    // do not touch, and a level ray at height i can meet only box i.
    for (int i = 0; i < 100; ++i)
        space.Update(ids[i], {0, static_cast<float>(i), 0}, small, none);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(HitValue(space.RayCast({-3, static_cast<float>(i), 0}, {1, 0, 0})), i + 1u) << i;
    for (int i = 0; i < 100; ++i)
        space.Update(ids[i], spread(i), small, none);
    // Back in their rows, the boxes are looked for from straight above, one ray for each.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(HitValue(space.RayCast(spread(i) + glm::vec3(0, 5, 0), {0, -1, 0})), i + 1u) << i;
}

// [SECTION] brute-force reference

// Every box the test added, as the test believes it to be.
struct Mirror {
    std::map<std::uint32_t, std::pair<BoxId, BoxDef>> boxes; // by index, so ties go the same way

    // Gives the answer RayCast should give, by testing each box without a grid. The direction must
    // not be zero, because it is divided by its length.
    std::optional<std::pair<BoxId, float>> Cast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                std::uint32_t skipLayers) const {
        const glm::vec3 unit = direction / glm::length(direction);
        std::optional<std::pair<BoxId, float>> best;
        for (const auto& [index, entry] : boxes) {
            const BoxDef& def = entry.second;
            // The shift binds tighter than the mask, so this reads bit number layer: a mask of 8
            // gives 1 for layer 3 and 0 for the others.
            if (!def.enabled || (skipLayers >> def.layer & 1u) != 0) continue;
            const float distance =
                engine::OrientedBox::Make(def.centre, def.halfExtents, def.rotation).RayEntry(origin, unit);
            // The negative miss value drops out here too. A hit at exactly maxDistance is kept.
            if (distance < 0.0f || distance > maxDistance) continue;
            // Strictly less, so on a tie the box seen first stays. The map runs by rising index,
            // which makes that the lower one.
            if (!best || distance < best->second) best = {{entry.first, distance}};
        }
        return best;
    }

    // Collects index pairs, trigger first and solid second. Pairs of two triggers or two solids
    // are left out, and so are disabled boxes.
    std::set<std::tuple<std::uint32_t, std::uint32_t>> Overlaps() const {
        std::set<std::tuple<std::uint32_t, std::uint32_t>> pairs;
        for (const auto& [i, a] : boxes) {
            if (!a.second.trigger || !a.second.enabled) continue;
            const auto boxA =
                engine::OrientedBox::Make(a.second.centre, a.second.halfExtents, a.second.rotation);
            for (const auto& [j, b] : boxes) {
                if (b.second.trigger || !b.second.enabled) continue;
                if (boxA.Overlaps(engine::OrientedBox::Make(b.second.centre, b.second.halfExtents,
                                                            b.second.rotation))) {
                    pairs.insert({i, j});
                }
            }
        }
        return pairs;
    }
};

TEST(PhysicsSpaceCast, GridAgreesWithEveryBoxTestedInTurn) {
    // A fixed seed makes a failing round come up again on the next run.
    std::mt19937 random(20240611);
    auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    auto chance = [&](float p) { return uniform(0, 1) < p; };
    auto randomDef = [&](std::uint64_t user) {
        BoxDef def;
        // Mostly pieces on a board, a few strays far off it.
        def.centre = chance(0.03f) ? glm::vec3(uniform(-3000, 3000), uniform(-5, 5), uniform(-3000, 3000))
                                   : glm::vec3(uniform(-20, 20), uniform(0, 1.5f), uniform(-20, 20));
        def.halfExtents = {uniform(0.05f, 1.5f), uniform(0.05f, 1), uniform(0.05f, 1.5f)};
        // The second kind of rotation is four loose numbers, far from unit length as a rule, so
        // the space must cope with unnormalised input.
        def.rotation = chance(0.7f)
                           ? glm::angleAxis(uniform(0, 6.3f), glm::vec3(0, 1, 0))
                           : glm::quat(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
        def.trigger = chance(0.2f);
        def.enabled = !chance(0.1f);
        def.layer = static_cast<int>(random() % 4);
        def.userValue = user;
        return def;
    };

    for (float cellSize : {0.0f, 0.25f, 7.0f}) {
        PhysicsSpace space;
        space.SetCellSize(cellSize);
        Mirror mirror;
        std::uint64_t nextUser = 1;
        int agreed = 0;
        int hits = 0;
        for (int round = 0; round < 40; ++round) {
            // Grow, move, switch and remove boxes between rounds of casts, so that the grid is
            // re-bucketed and patched in every way.
            for (int change = 0; change < 25; ++change) {
                // Of the five values two add a box, one moves, one switches, and one is shared
                // evenly by layer change and removal. Adding is thus four times as likely as
                // removing, and the scene grows by about seven boxes a round.
                const int what = static_cast<int>(random() % 5);
                if (mirror.boxes.empty() || what <= 1) {
                    const BoxDef def = randomDef(nextUser++);
                    const BoxId id = space.Add(def);
                    mirror.boxes[id.index] = {id, def};
                    continue;
                }
                auto it = std::next(mirror.boxes.begin(), static_cast<long>(random() % mirror.boxes.size()));
                // These refer into the map, so a change to def updates the mirror itself. They end
                // with the erase below, which is why the space is told to remove the box first.
                auto& [id, def] = it->second;
                if (what == 2) {
                    // A full definition is drawn, but only the placement is taken over. Trigger,
                    // layer and enabled state stay as they were, since Update does not take them.
                    const BoxDef moved = randomDef(def.userValue);
                    def.centre = moved.centre;
                    def.halfExtents = moved.halfExtents;
                    def.rotation = moved.rotation;
                    space.Update(id, def.centre, def.halfExtents, def.rotation);
                } else if (what == 3) {
                    def.enabled = !def.enabled;
                    space.SetEnabled(id, def.enabled);
                } else if (chance(0.5f)) {
                    def.layer = static_cast<int>(random() % 4);
                    space.SetLayer(id, def.layer);
                } else {
                    space.Remove(id);
                    mirror.boxes.erase(it);
                }
            }
            for (int ray = 0; ray < 300; ++ray) {
                const glm::vec3 origin(uniform(-25, 25), uniform(0, 1.5f), uniform(-25, 25));
                glm::vec3 direction(uniform(-1, 1), uniform(-0.3f, 0.3f), uniform(-1, 1));
                // Gives a good share of rays that run exactly along x or z. Their other components
                // are exactly zero, a special case for anything that steps from cell to cell.
                if (chance(0.3f))
                    direction = chance(0.5f) ? glm::vec3(uniform(-1, 1) < 0 ? -1 : 1, 0, 0)
                                             : glm::vec3(0, 0, uniform(-1, 1) < 0 ? -1 : 1);
                if (chance(0.05f)) direction = {0, -1, 0};
                const float maxDistance = chance(0.5f) ? INFINITY : uniform(0, 40);
                const std::uint32_t skip = chance(0.3f) ? 1u << (random() % 4) : 0u;
                const auto expected = mirror.Cast(origin, direction, maxDistance, skip);
                const auto hit = space.RayCast(origin, direction, maxDistance, skip);
                // Distances are compared with no tolerance: the space must reach the very same
                // float as a freshly made box, and on ties the very same box.
                const bool same =
                    expected ? hit && hit->box == expected->first && hit->distance == expected->second : !hit;
                agreed += same ? 1 : 0;
                hits += expected ? 1 : 0;
                EXPECT_TRUE(same) << "round " << round << " ray " << ray << " cell size " << cellSize;
            }
        }
        EXPECT_EQ(agreed, 40 * 300);
        // Guards against a test that passes because nearly all rays miss: more than 1200 of the
        // 12000 must hit.
        EXPECT_GT(hits, 40 * 300 / 10); // the rays do meet boxes
    }
}

// [SECTION] trigger events

using Pair = std::tuple<std::uint64_t, std::uint64_t>; // trigger's user value, solid box's user value

// Keeps the order of the events, so tests that compare these lists also fix the order in which
// pairs are reported.
std::vector<Pair> Values(std::span<const engine::TriggerEvent> events) {
    std::vector<Pair> values;
    for (const auto& event : events)
        values.emplace_back(event.triggerValue, event.otherValue);
    return values;
}

// A floor cell's trigger volume (user 10) at the origin and a piece (user 20) that starts away.
class CellAndPiece : public testing::Test {
protected:
    // The closing step settles the start: the piece is away from the cell, so what a test sees
    // later comes from its own changes.
    void SetUp() override {
        cell = space.Add(Volume({0, 0, 0}, 10));
        piece = space.Add(Cube({5, 0, 0}, 20));
        space.Step();
    }
    // Takes exactly one step. Both lists must match in full, so an unexpected extra event fails as
    // well as a missing one.
    void StepExpecting(std::vector<Pair> enters, std::vector<Pair> leaves) {
        space.Step();
        EXPECT_EQ(Values(space.Enters()), enters);
        EXPECT_EQ(Values(space.Leaves()), leaves);
    }
    // Passes the cube's usual size and no rotation each time, as Update replaces the whole
    // placement.
    void MovePiece(glm::vec3 centre) { space.Update(piece, centre, glm::vec3(0.5f), glm::quat(1, 0, 0, 0)); }
    PhysicsSpace space;
    BoxId cell;
    BoxId piece;
};

TEST_F(CellAndPiece, EnterAndLeaveAsThePieceMoves) {
    StepExpecting({}, {});
    MovePiece({1.0f, 0, 0}); // faces touching: not inside the cell
    StepExpecting({}, {});
    MovePiece({0.2f, 0.4f, 0});
    StepExpecting({{10, 20}}, {});
    MovePiece({0.1f, 0.3f, 0}); // moving about inside raises nothing
    StepExpecting({}, {});
    MovePiece({0, 1.0f, 0}); // lifted until it rests on top
    StepExpecting({}, {{10, 20}});
}

TEST_F(CellAndPiece, DisablingEitherBoxEndsTheOverlapAndEnablingStartsItAgain) {
    MovePiece({0, 0, 0});
    StepExpecting({{10, 20}}, {});
    // Goes through both sides of the pair, because either box being off ends the overlap.
    for (BoxId which : {piece, cell}) {
        space.SetEnabled(which, false);
        StepExpecting({}, {{10, 20}});
        // Nothing has changed since the last step, so the leave must not be reported a second
        // time.
        StepExpecting({}, {});
        space.SetEnabled(which, true);
        StepExpecting({{10, 20}}, {});
    }
}

TEST_F(CellAndPiece, RemovalStillReportsTheLeaveWithItsUserValues) {
    MovePiece({0, 0, 0});
    StepExpecting({{10, 20}}, {});
    space.Remove(piece);
    // Stands exactly where the removed piece stood, so a comparison by index alone would see no
    // change at all.
    const BoxId heir = space.Add(Cube({0, 0, 0}, 21)); // takes the slot in the same frame
    ASSERT_EQ(heir.index, piece.index);
    // Old and new piece share an index, yet one step must report the old one leaving and the new
    // one entering.
    StepExpecting({{10, 21}}, {{10, 20}});
    ASSERT_EQ(space.Leaves().size(), 1u);
    // The event names the removed box by its old id, although that id no longer finds anything in
    // the space.
    EXPECT_EQ(space.Leaves()[0].other, piece);
    space.Remove(cell);
    StepExpecting({}, {{10, 21}});
}

TEST_F(CellAndPiece, OnlyTriggerAgainstSolidCountsAndLayersPlayNoPart) {
    // Layer 31 is the top bit of the 32-bit mask used by ray casts. Neither layer may keep the
    // pair from being reported.
    space.SetLayer(piece, 31);
    space.SetLayer(cell, 2);
    space.Add(Volume({0.3f, 0, 0}, 11));   // a second trigger volume overlapping the first
    space.Add(Cube({-0.3f, 0, 0.1f}, 21)); // a solid box overlapping ...
    MovePiece({-0.2f, 0, 0});              // ... the piece: solids raise nothing between them
    // Two triggers times two solids make four pairs. Missing on purpose are 10 with 11 and 20 with
    // 21, which overlap as well.
    StepExpecting({{10, 20}, {10, 21}, {11, 20}, {11, 21}}, {});
}

TEST(PhysicsSpaceTriggers, StepAgreesWithEveryPairTestedInTurn) {
    std::mt19937 random(77);
    auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    PhysicsSpace space;
    Mirror mirror;
    std::uint64_t nextUser = 1;
    auto add = [&] {
        BoxDef def = Cube({uniform(-12, 12), uniform(0, 1), uniform(-12, 12)}, nextUser);
        def.halfExtents = {uniform(0.1f, 1), uniform(0.1f, 1), uniform(0.1f, 1)};
        // The axis leans only a little from upright and its y part is 1, so it can be normalised
        // whatever is drawn.
        def.rotation =
            glm::angleAxis(uniform(0, 6.3f), glm::normalize(glm::vec3(uniform(-0.3f, 0.3f), 1, 0)));
        // Compares the number the box was just given and then moves on to the next, so user values
        // 1, 5, 9 and so on become triggers, a quarter of the boxes.
        def.trigger = nextUser++ % 4 == 1;
        const BoxId id = space.Add(def);
        mirror.boxes[id.index] = {id, def};
    };
    for (int i = 0; i < 300; ++i)
        add();
    // By user value: a box removed and one added in its slot are different boxes.
    std::set<Pair> overlapping;
    int events = 0;
    for (int round = 0; round < 30; ++round) {
        for (int change = 0; change < 20; ++change) {
            // Picks any box in the map with equal chance. The map never runs empty, because a
            // removal is followed at once by an addition.
            auto it = std::next(mirror.boxes.begin(), static_cast<long>(random() % mirror.boxes.size()));
            auto& [id, def] = it->second;
            if (random() % 8 == 0) {
                space.Remove(id);
                // From here on id and def refer to nothing and must not be used again in this
                // pass.
                mirror.boxes.erase(it);
                add(); // takes the freed slot
            } else if (random() % 4 == 0) {
                def.enabled = !def.enabled;
                space.SetEnabled(id, def.enabled);
            } else {
                // The shift is added to the mirror's own copy, so moves build up over the rounds.
                // At most 1.5 per axis keeps many boxes close enough to meet others again.
                def.centre += glm::vec3(uniform(-1.5f, 1.5f), 0, uniform(-1.5f, 1.5f));
                space.Update(id, def.centre, def.halfExtents, def.rotation);
            }
        }
        // Twenty changes go in before one step, so a box may have been switched off and on again
        // in between. Only the state at the step counts.
        space.Step();
        std::set<Pair> expected;
        // Turns slot indices into user values while both boxes are still in the map. Indices would
        // not do for comparing rounds, since a slot can change owner.
        for (const auto& [trigger, other] : mirror.Overlaps())
            expected.insert(
                {mirror.boxes.at(trigger).second.userValue, mirror.boxes.at(other).second.userValue});
        const auto enters = Values(space.Enters());
        const auto leaves = Values(space.Leaves());
        // Sets, because this test is about which pairs are reported, not in which order.
        const std::set<Pair> entered(enters.begin(), enters.end()), left(leaves.begin(), leaves.end());
        std::set<Pair> wantEntered, wantLeft;
        // Entered is what overlaps now and did not before, left is the reverse. If box 8 inside
        // trigger 5 is replaced by box 301 in the same slot, (5, 8) leaves and (5, 301) may enter.
        for (const auto& pair : expected) {
            if (!overlapping.count(pair)) wantEntered.insert(pair);
        }
        for (const auto& pair : overlapping) {
            if (!expected.count(pair)) wantLeft.insert(pair);
        }
        EXPECT_EQ(entered, wantEntered) << round;
        EXPECT_EQ(left, wantLeft) << round;
        events += static_cast<int>(entered.size() + left.size());
        // Becomes the state the next round is compared with. It starts out empty, so the first
        // round expects all present overlaps as enters.
        overlapping = expected;
    }
    // Makes sure the rounds raised events to compare, since empty lists on both sides would agree
    // too.
    EXPECT_GT(events, 30);
}

} // namespace
