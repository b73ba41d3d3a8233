// The cost of one frame of the engine's loop with a busy scene: 1,000 objects with three
// components each, every one stepping and many with routines waiting or restarting.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "engine/core/World.h"

namespace {

class Spinner : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Spinner";
    void OnStep() override {
        glm::vec3 position = Owner().LocalPosition();
        // The height cycles through seven values, 0.55 to 0.556, so consecutive frames set
        // different positions: frame 9 gives 9 % 7 = 2, so 0.552.
        position.y = 0.55f + 0.001f * static_cast<float>(GetWorld().FrameCount() % 7);
        Owner().SetLocalPosition(position);
    }
};

// Restarts a one-frame routine every frame, as a lit relay block does.
class Pulser : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Pulser";
    bool lit = false;
    void OnStep() override {
        // The Pulse of the frame before may still be suspended at NextFrame, so it is stopped
        // before another starts under the same name.
        StopRoutine("Pulse");
        StartRoutine("Pulse", Pulse());
    }
    engine::Routine Pulse() {
        lit = true;
        co_await engine::NextFrame();
        lit = false;
    }
};

class Sleeper : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Sleeper";
    int wakes = 0;
    void OnCreate() override { StartRoutine("Sleep", Sleep()); }
    engine::Routine Sleep() {
        for (;;) {
            // At 1/60 s a step this wait spans about six frames, so on most steps the routine is
            // only waiting. The loop never returns, so the single start in OnCreate is enough.
            co_await engine::WaitSeconds(0.1);
            ++wakes;
        }
    }
};

// The library may call this several times with growing iteration counts; each call builds and
// warms its own world.
void FrameStep(benchmark::State& state) {
    engine::World world;
    world.BeginLoad();
    for (int i = 0; i < 1000; ++i) {
        auto& object = world.CreateObject("piece");
        // Lays the objects out 40 to a row by integer division: i = 85 lands at x 5, z 2.
        object.SetLocalPosition({static_cast<float>(i % 40), 0.55f, static_cast<float>(i / 40)});
        object.AddComponent<Spinner>();
        object.AddComponent<Pulser>();
        object.AddComponent<Sleeper>();
    }
    world.EndLoad();
    // Two simulated seconds, enough for each Sleeper to wake many times before the allocation
    // count is first read.
    for (int i = 0; i < 120; ++i)
        world.Step(1.0f / 60.0f); // warm the pools
    long long frames = 0;
    long long before = bench::Allocations();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    long long made = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(frames);
    state.counters["frame_us"] = spent.count() / static_cast<double>(frames);
}

} // namespace

BENCHMARK(FrameStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
