// Ray casts and trigger steps of the physics space on boards of turned boxes, measured against
// Bullet's collision world on the very same boxes and rays, and checked against the exact answer
// of a slab test over every box. Rays run twice the board long (the longest a beam can be), and
// also 5 and 20 units, the lengths beams and pointer rays have on real boards.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsSpace.h"

#include "AllocationCounter.h"

using bench::Allocations;

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kPieceHeight = 0.55f;
constexpr float kMarkerHeight = 1.25f; // above every piece: these rays cross the whole board
constexpr int kRays = 4096;

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction; // unit length
};

struct Answer {
    int box = -1;
    float distance = 0.0f;
};

bool Agrees(const Answer& answer, const Answer& exact) {
    if (answer.box != exact.box) return false;
    return answer.box < 0 || std::fabs(answer.distance - exact.distance) <= 1e-4f;
}

// Boxes of piece size on an x-z board, about one per 9 square units, each turned about y; rays
// start between the boxes at piece height and run along x, along z or obliquely, and one in ten
// runs at marker height over the pieces.
struct Board {
    float side = 0.0f;
    float rayLength = 0.0f;
    std::vector<engine::BoxDef> boxes;
    std::vector<engine::OrientedBox> exactBoxes;
    std::vector<Ray> rays;
    std::vector<Answer> exact;

    Answer Exact(const Ray& ray, float length) const {
        Answer best;
        for (int i = 0; i < static_cast<int>(exactBoxes.size()); ++i) {
            const float distance = exactBoxes[i].RayEntry(ray.origin, ray.direction);
            if (distance < 0.0f || distance > length) continue;
            if (best.box < 0 || distance < best.distance) best = {i, distance};
        }
        return best;
    }
    bool InsideAnyBox(const glm::vec3& point) const {
        for (const auto& box : exactBoxes) {
            const glm::vec3 offset = point - box.centre;
            bool inside = true;
            for (int axis = 0; axis < 3; ++axis)
                inside &= std::fabs(glm::dot(offset, box.axes[axis])) <= box.halfExtents[axis];
            if (inside) return true;
        }
        return false;
    }
};

const Board& BoardOf(int count) {
    static std::map<int, std::unique_ptr<Board>> boards;
    auto& slot = boards[count];
    if (slot) return *slot;
    slot = std::make_unique<Board>();
    Board& board = *slot;
    std::mt19937 random(1000 + count);
    auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    board.side = 3.0f * std::sqrt(static_cast<float>(count));
    board.rayLength = 2.0f * board.side;
    for (int i = 0; i < count; ++i) {
        engine::BoxDef def;
        def.centre = {uniform(0, board.side), kPieceHeight, uniform(0, board.side)};
        def.halfExtents = {uniform(0.3f, 0.5f), 0.5f, uniform(0.3f, 0.5f)};
        def.rotation = glm::angleAxis(uniform(0, 6.2831853f), glm::vec3(0, 1, 0));
        def.trigger = i % 10 == 0; // floor-cell volumes among the pieces
        def.userValue = static_cast<std::uint64_t>(i);
        board.boxes.push_back(def);
        board.exactBoxes.push_back(engine::OrientedBox::Make(def.centre, def.halfExtents, def.rotation));
    }
    while (static_cast<int>(board.rays.size()) < kRays) {
        const int kind = static_cast<int>(board.rays.size() % 10);
        const float height = kind == 9 ? kMarkerHeight : kPieceHeight;
        const glm::vec3 origin(uniform(0, board.side), height, uniform(0, board.side));
        if (board.InsideAnyBox(origin)) continue;
        glm::vec3 direction;
        if (kind < 4) {
            direction = {kind % 2 == 0 ? 1.0f : -1.0f, 0, 0};
        } else if (kind < 8) {
            direction = {0, 0, kind % 2 == 0 ? 1.0f : -1.0f};
        } else {
            const float angle = uniform(0, 6.2831853f);
            direction = {std::cos(angle), 0, std::sin(angle)};
        }
        board.rays.push_back({origin, direction});
    }
    for (const Ray& ray : board.rays)
        board.exact.push_back(board.Exact(ray, board.rayLength));
    return board;
}

// Bullet's collision world over the same boxes; the peer we measure against.
struct BulletWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    explicit BulletWorld(const Board& board) {
        for (int i = 0; i < static_cast<int>(board.boxes.size()); ++i) {
            const engine::BoxDef& def = board.boxes[i];
            auto shape = std::make_unique<btBoxShape>(
                btVector3(def.halfExtents.x, def.halfExtents.y, def.halfExtents.z));
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            const glm::quat q = def.rotation;
            object->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w),
                                                  btVector3(def.centre.x, def.centre.y, def.centre.z)));
            object->setUserIndex(i);
            world.addCollisionObject(object.get());
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(object));
        }
        world.updateAabbs();
    }
    ~BulletWorld() {
        for (auto& object : objects)
            world.removeCollisionObject(object.get());
    }

    Answer Cast(const Ray& ray, float length) {
        const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
        const glm::vec3 end = ray.origin + ray.direction * length;
        const btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        world.rayTest(from, to, result);
        if (!result.hasHit()) return {};
        return {result.m_collisionObject->getUserIndex(), result.m_closestHitFraction * length};
    }
};

engine::PhysicsSpace SpaceOf(const Board& board) {
    engine::PhysicsSpace space;
    for (const auto& def : board.boxes)
        space.Add(def);
    return space;
}

Answer Cast(const engine::PhysicsSpace& space, const Ray& ray, float length) {
    const auto hit = space.RayCast(ray.origin, ray.direction, length);
    if (!hit) return {};
    return {static_cast<int>(hit->userValue), hit->distance};
}

// [SECTION] benchmarks

// Arguments: the number of boxes, and the rays' length in units (0: twice the board long).
void RayCast(benchmark::State& state) {
    const Board& board = BoardOf(static_cast<int>(state.range(0)));
    const engine::PhysicsSpace space = SpaceOf(board);
    const float length = state.range(1) > 0 ? static_cast<float>(state.range(1)) : board.rayLength;
    std::vector<Answer> exact = board.exact;
    if (state.range(1) > 0)
        for (int i = 0; i < kRays; ++i)
            exact[i] = board.Exact(board.rays[i], length);

    // Bullet first, timed by hand over whole passes, and its agreement noted for information.
    BulletWorld bullet(board);
    int bulletAgreed = 0;
    int bulletSameBox = 0;
    double bulletWorstGap = 0.0;
    for (int i = 0; i < kRays; ++i) {
        const Answer answer = bullet.Cast(board.rays[i], length);
        bulletAgreed += Agrees(answer, exact[i]) ? 1 : 0;
        if (answer.box != exact[i].box) continue;
        ++bulletSameBox;
        if (answer.box >= 0)
            bulletWorstGap =
                std::max(bulletWorstGap, std::fabs(static_cast<double>(answer.distance) - exact[i].distance));
    }
    long bulletRays = 0;
    const auto bulletStart = Clock::now();
    double bulletSeconds = 0.0;
    while (bulletSeconds < 0.3) {
        for (const Ray& ray : board.rays)
            benchmark::DoNotOptimize(bullet.Cast(ray, length));
        bulletRays += kRays;
        bulletSeconds = std::chrono::duration<double>(Clock::now() - bulletStart).count();
    }

    int agreed = 0;
    for (int i = 0; i < kRays; ++i)
        agreed += Agrees(Cast(space, board.rays[i], length), exact[i]) ? 1 : 0;

    long ourRays = 0;
    long allocated = 0;
    double ourSeconds = 0.0;
    for (auto _ : state) {
        const long long allocationsBefore = Allocations();
        const auto start = Clock::now();
        for (const Ray& ray : board.rays)
            benchmark::DoNotOptimize(space.RayCast(ray.origin, ray.direction, length));
        ourSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        allocated += Allocations() - allocationsBefore;
        ourRays += kRays;
    }
    const double ourNs = 1e9 * ourSeconds / static_cast<double>(ourRays);
    const double bulletNs = 1e9 * bulletSeconds / static_cast<double>(bulletRays);
    state.counters["ns_per_ray"] = ourNs;
    state.counters["bullet_ns_per_ray"] = bulletNs;
    state.counters["ratio_vs_bullet"] = bulletNs / ourNs;
    state.counters["agreement"] = static_cast<double>(agreed) / kRays;
    state.counters["bullet_agreement"] = static_cast<double>(bulletAgreed) / kRays;
    // Bullet's misses split into a different first box and the same box at a distance off by more
    // than 1e-4 (its worst such gap).
    state.counters["bullet_same_box"] = static_cast<double>(bulletSameBox) / kRays;
    state.counters["bullet_worst_gap"] = bulletWorstGap;
    state.counters["ray_length"] = length;
    state.counters["allocs_per_ray"] = static_cast<double>(allocated) / static_cast<double>(ourRays);
    state.SetItemsProcessed(ourRays);
}
BENCHMARK(RayCast)
    ->ArgsProduct({{100, 1000, 10000}, {0, 5, 20}})
    ->ArgNames({"boxes", "length"})
    ->Unit(benchmark::kMicrosecond);

// One frame of trigger work: one box in a hundred moves (half a unit there, then back), then the
// step pairs every trigger volume (one box in ten) with the solid boxes it overlaps.
void TriggerStep(benchmark::State& state) {
    const Board& board = BoardOf(static_cast<int>(state.range(0)));
    engine::PhysicsSpace space = SpaceOf(board);
    std::vector<engine::BoxId> movers;
    for (std::uint32_t i = 1; i < board.boxes.size(); i += 100)
        movers.push_back({i, 1});
    space.Step();
    long frames = 0;
    long events = 0;
    long allocated = 0;
    for (auto _ : state) {
        const float shift = frames % 2 == 0 ? 0.5f : 0.0f;
        const long long allocationsBefore = Allocations();
        for (engine::BoxId id : movers) {
            const engine::BoxDef& def = board.boxes[id.index];
            space.Update(id, def.centre + glm::vec3(shift, 0, 0), def.halfExtents, def.rotation);
        }
        space.Step();
        // The first two frames fill the pair lists; from then on nothing may allocate.
        if (frames >= 2) allocated += Allocations() - allocationsBefore;
        events += static_cast<long>(space.Enters().size() + space.Leaves().size());
        ++frames;
    }
    long overlapping = 0;
    for (const auto& def : board.boxes)
        overlapping += def.trigger ? 1 : 0;
    state.counters["triggers"] = static_cast<double>(overlapping);
    state.counters["events_per_step"] = static_cast<double>(events) / static_cast<double>(frames);
    state.counters["allocs_per_step"] =
        frames > 2 ? static_cast<double>(allocated) / static_cast<double>(frames - 2) : 0.0;
}
BENCHMARK(TriggerStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
