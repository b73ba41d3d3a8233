/*
 * Pins down what happens within one frame and in which order. Probe components write to an
 * EventLog or a vector as the world calls them, and the tests step a SceneHarness and compare the
 * whole record. The order shown is input, creation of late components, physics, steps, routines,
 * tweens, and then rendering, with destroyed objects gone by the time rendering starts. The other
 * tests cover the order of steps among objects, shuffled or switched on and off, and the sums kept
 * by the clock.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/SceneHarness.h"

namespace {

using support::EventLog;
using support::SceneHarness;

// Listens in two ways: as a component it gets OnStep, and as a frame system it gets the three
// phases, but those need the separate AddSystem call in the test.
class PhaseProbe : public engine::Component, public engine::FrameSystem {
public:
    static constexpr std::string_view kTypeName = "PhaseProbe";
    EventLog* log = nullptr;
    float yAtRoutine = -1.0f;

    void InputPhase(engine::World&) override { log->Add("input"); }
    void PhysicsPhase(engine::World&) override { log->Add("physics"); }
    void RenderPhase(engine::World& world) override {
        // Looking the object up here shows whether a destruction asked for during the step has
        // been carried out before rendering.
        log->Add(world.Find("doomed") ? "render(doomed here)" : "render(doomed gone)");
    }
    void OnStep() override {
        log->Add("step");
        // FrameCount is already 1 during the first frame's steps, so this block runs once, in the
        // first call to Step.
        if (GetWorld().FrameCount() == 1) {
            StartRoutine("r", Wake());
            GetWorld().Tweens().MoveX(Owner(), 1.0f, 0.0f);
            GetWorld().Tweens().MoveY(Owner(), 1.0f, 1.0f);
            if (auto* doomed = GetWorld().Find("doomed")) GetWorld().Destroy(*doomed);
        }
    }
    // Runs up to the co_await inside OnStep of the first frame and goes on in the second frame's
    // routine phase, which is why "routine" appears in the second log only.
    engine::Routine Wake() {
        co_await engine::NextFrame();
        log->Add("routine");
        yAtRoutine = Owner().Position().y;
    }
};

class LateStarter : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LateStarter";
    EventLog* log = nullptr;
    void OnCreate() override { log->Add("create"); }
};

TEST(FrameLoop, PhasesRunInTheirOrder) {
    SceneHarness harness;
    EventLog log;
    PhaseProbe* probe = nullptr;
    harness.Build([&](engine::World& world) {
        probe = &world.CreateObject("probe").AddComponent<PhaseProbe>();
        probe->log = &log;
        world.CreateObject("doomed");
    });
    harness.world.AddSystem(*probe);
    harness.Step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"input", "physics", "step", "render(doomed gone)"}));
    log.Clear();
    // The log pointer is set after the component was added. That is in time, because OnCreate
    // waits for the next frame when an object is made during play.
    harness.world.CreateObject("late").AddComponent<LateStarter>().log = &log;
    harness.Step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"input", "create", "physics", "step", "routine",
                                                    "render(doomed gone)"}));
    EXPECT_LT(probe->yAtRoutine, probe->Owner().Position().y) << "tweens advance after the routine phase";
    // The probe belongs to the world's scene and is still alive here, so it is unregistered before
    // the harness tears that scene down.
    harness.world.RemoveSystem(*probe);
}

class OrderProbe : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "OrderProbe";
    std::vector<int>* order = nullptr;
    int index = 0;
    void OnStep() override { order->push_back(index); }
};

TEST(FrameLoop, ShuffleSwitchChangesTheStepOrderReproducibly) {
    // Builds a fresh world for each call and returns 24 entries, eight probes over three frames:
    // entries 0 to 7 are the first frame, 8 to 15 the second.
    auto run = [](std::optional<std::uint64_t> seed) {
        SceneHarness harness;
        std::vector<int> order;
        harness.Build([&](engine::World& world) {
            for (int i = 0; i < 8; ++i) {
                auto& probe = world.CreateObject("p").AddComponent<OrderProbe>();
                probe.order = &order;
                probe.index = i;
            }
        });
        harness.world.ShuffleSteps(seed);
        harness.Step(3);
        return order;
    };
    // Without a seed the steps follow the order of creation, which gives the baseline for the
    // comparisons below.
    std::vector<int> sceneOrder = run(std::nullopt);
    EXPECT_EQ(std::vector<int>(sceneOrder.begin(), sceneOrder.begin() + 8),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    std::vector<int> shuffled = run(42);
    EXPECT_NE(shuffled, sceneOrder);
    // A new world with the same seed must repeat all three frames exactly.
    EXPECT_EQ(shuffled, run(42));
    EXPECT_NE(std::vector<int>(shuffled.begin(), shuffled.begin() + 8),
              std::vector<int>(shuffled.begin() + 8, shuffled.begin() + 16))
        << "each frame gets its own order";
}

TEST(FrameLoop, SwitchedObjectsAndComponentsStepInSceneOrder) {
    SceneHarness harness;
    std::vector<int> order;
    std::vector<OrderProbe*> probes;
    harness.Build([&](engine::World& world) {
        for (int i = 0; i < 4; ++i) {
            auto& probe = world.CreateObject("p").AddComponent<OrderProbe>();
            probe.order = &order;
            probe.index = i;
            probes.push_back(&probe);
        }
        probes[2]->Owner().SetActive(false); // first woken in the middle of play
    });
    struct Frame {
        std::function<void()> change;
        std::vector<int> steps;
    };
    // The changes add up from row to row. After the first frame 0, 1 and 3 are running; the second
    // swaps 1 for 2, the third brings 1 back and disables component 3, the fourth swaps 0 for 3,
    // and the last brings 0 back. A probe that returns must take its old place, not the end of the
    // queue.
    const std::vector<Frame> frames = {
        {[] {}, {0, 1, 3}},
        {[&] { probes[1]->Owner().SetActive(false), probes[2]->Owner().SetActive(true); }, {0, 2, 3}},
        {[&] { probes[1]->Owner().SetActive(true), probes[3]->SetEnabled(false); }, {0, 1, 2}},
        {[&] { probes[3]->SetEnabled(true), probes[0]->Owner().SetActive(false); }, {1, 2, 3}},
        {[&] { probes[0]->Owner().SetActive(true); }, {0, 1, 2, 3}},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].change();
        // Cleared after the change and before the step, so the comparison covers this frame's
        // steps alone.
        order.clear();
        harness.Step();
        EXPECT_EQ(order, frames[i].steps) << "frame " << i;
    }
}

TEST(FrameLoop, ClockAddsTheGivenFrameDurations) {
    SceneHarness harness;
    // All three durations are sums of powers of two, so 0.5 + 0.25 + 0.125 gives 0.875 without
    // rounding.
    harness.StepDurations({0.5f, 0.25f, 0.125f});
    EXPECT_DOUBLE_EQ(harness.world.Time(), 0.875);
    EXPECT_FLOAT_EQ(harness.world.DeltaTime(), 0.125f);
    EXPECT_EQ(harness.world.FrameCount(), 3u);
}

} // namespace
