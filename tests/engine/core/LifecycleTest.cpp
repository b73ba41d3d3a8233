/*
 * Checks when components are told of their early creation, creation, step and quit. A Recorder
 * logs each notification under its label, and the tests compare the log after building a scene,
 * switching objects or components, making an instance, or stepping. Early creation comes as soon
 * as the object is active in play, even for a disabled component, while ordinary creation also
 * waits until the component is enabled. During play it is put off to the next frame, where it
 * comes before the first step.
 */
#include <gtest/gtest.h>

#include "tests/support/SceneHarness.h"

namespace {

using support::EventLog;
using support::SceneHarness;

// Records every notification under its own label.
class Recorder : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Recorder";
    EventLog* log = nullptr;
    std::string label;

    void OnEarlyCreate() override { log->Add(label + ".early"); }
    void OnCreate() override { log->Add(label + ".create"); }
    void OnStep() override { log->Add(label + ".step"); }
    void OnApplicationQuit() override { log->Add(label + ".quit"); }
};

// log and label are filled in after AddComponent returns, so this relies on no notification
// arriving while the component is being added: the handlers use log without a null check.
Recorder& AddRecorder(engine::SceneObject& object, EventLog& log, std::string label) {
    auto& recorder = object.AddComponent<Recorder>();
    recorder.log = &log;
    recorder.label = std::move(label);
    return recorder;
}

TEST(Lifecycle, SceneLoadRunsEveryEarlyCreationBeforeAnyOrdinaryCreation) {
    SceneHarness harness;
    EventLog log;
    harness.Build([&](engine::World& world) {
        auto& a = world.CreateObject("a");
        AddRecorder(a, log, "a");
        AddRecorder(world.CreateObject("b", &a), log, "b");
        AddRecorder(world.CreateObject("c"), log, "c");
    });
    // No frame has been stepped yet, so both rounds of creation belong to loading the scene. The
    // child b comes between its parent a and the later root c.
    EXPECT_EQ(log.events, (std::vector<std::string>{"a.early", "b.early", "c.early", "a.create", "b.create",
                                                    "c.create"}));
    log.Clear();
    harness.Step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"a.step", "b.step", "c.step"}));
}

TEST(Lifecycle, DisabledComponentWaitsForItsOrdinaryCreationUntilEnabled) {
    SceneHarness harness;
    EventLog log;
    Recorder* late = nullptr;
    harness.Build([&](engine::World& world) {
        late = &AddRecorder(world.CreateObject("late"), log, "late");
        // Disabling the component leaves its object active, so the early creation still happens at
        // load.
        late->SetEnabled(false);
    });
    EXPECT_EQ(log.events, std::vector<std::string>{"late.early"});
    harness.Step(3);
    EXPECT_EQ(log.events, std::vector<std::string>{"late.early"});
    // Enabling makes up for the missed creation in the next frame, and the first step follows in
    // that same frame.
    late->SetEnabled(true);
    harness.Step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"late.early", "late.create", "late.step"}));
}

TEST(Lifecycle, InactiveObjectIsCreatedWhenFirstActivated) {
    SceneHarness harness;
    EventLog log;
    engine::SceneObject* panel = nullptr;
    harness.Build([&](engine::World& world) {
        panel = &world.CreateObject("panel");
        panel->SetActive(false);
        // The object's own flag stays on; its inactive parent is what holds back even the early
        // creation.
        AddRecorder(world.CreateObject("body", panel), log, "body");
    });
    harness.Step(2);
    EXPECT_TRUE(log.events.empty());
    panel->SetActive(true);
    // The early creation has run by the time SetActive returns, while the ordinary one needs a
    // frame.
    EXPECT_EQ(log.events, std::vector<std::string>{"body.early"});
    harness.Step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"body.early", "body.create", "body.step"}));
    // Switching off and on again between two frames must not repeat either creation: the last
    // entry is a step, and the early entry is still there once.
    panel->SetActive(false);
    panel->SetActive(true);
    harness.Step();
    EXPECT_EQ(log.events.back(), "body.step");
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "body.early"), 1);
}

TEST(Lifecycle, InstanceMadeDuringPlayWakesAtOnceAndIsCreatedNextFrame) {
    SceneHarness harness;
    EventLog log;
    engine::SceneObject* prototype = nullptr;
    harness.Build([&](engine::World& world) {
        prototype = &world.CreateTemplate("piece");
        AddRecorder(*prototype, log, "piece");
    });
    EXPECT_TRUE(log.events.empty()) << "templates never wake";
    // The copy is notified before Instantiate returns. The entry carries the prototype's label, so
    // log and label must have been copied by then.
    harness.world.Instantiate(*prototype);
    EXPECT_EQ(log.events, std::vector<std::string>{"piece.early"});
    harness.Step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"piece.early", "piece.create", "piece.step"}));
}

TEST(Lifecycle, QuitReachesActiveObjectsOnce) {
    SceneHarness harness;
    EventLog log;
    harness.Build([&](engine::World& world) {
        AddRecorder(world.CreateObject("shown"), log, "shown");
        auto& hidden = world.CreateObject("hidden");
        hidden.SetActive(false);
        AddRecorder(hidden, log, "hidden");
    });
    // Drops the creation entries from the load, leaving the quit notifications to be compared
    // alone.
    log.Clear();
    harness.world.NotifyApplicationQuit();
    // The second call must add nothing, and the hidden object must not be told at all.
    harness.world.NotifyApplicationQuit();
    EXPECT_EQ(log.events, std::vector<std::string>{"shown.quit"});
}

} // namespace
