/*
 * Checks how coroutines started on a component begin, wait, resume and end. The routines of Runner
 * log a tag at each stage, Fixture supplies a scene with one such component, and each test starts
 * routines, steps frames and reads the log. A routine runs up to its first wait inside
 * StartRoutine and then resumes in the routine phase of a later frame. It ends by finishing, by
 * being stopped by name, or when its object is deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include "tests/support/SceneHarness.h"

namespace {

using support::EventLog;
using support::SceneHarness;

class Runner : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Runner";
    EventLog* log = nullptr;
    std::string label;
    std::vector<double> resumedAt;

    // The tag is taken by value because a coroutine keeps its parameters in its own frame: a
    // reference could dangle once the caller's string is gone, and the tag is used again after the
    // wait.
    engine::Routine WaitFrame(std::string tag) {
        log->Add(tag + ".begin");
        co_await engine::NextFrame();
        log->Add(tag + ".end");
    }
    engine::Routine WaitTime(std::string tag, double seconds) {
        log->Add(tag + ".begin");
        co_await engine::WaitSeconds(seconds);
        resumedAt.push_back(GetWorld().Time());
        log->Add(tag + ".end");
    }
    // Has no end of its own, so entries that stop appearing prove that something outside ended it.
    engine::Routine Loop(std::string tag) {
        for (;;) {
            log->Add(tag);
            co_await engine::NextFrame();
        }
    }
    // Stops every routine of its own name and starts a fresh one under it.
    engine::Routine Restart(int generation) {
        log->Add("restart" + std::to_string(generation));
        co_await engine::NextFrame();
        // Generations 0 and 1 each start a successor and generation 2 just finishes, so the chain
        // ends by itself.
        if (generation < 2) {
            // Stopping comes first, since it ends every routine of this name on the component and
            // would take the new one with it. The running routine is among those stopped, yet it
            // carries on to log its last entry.
            StopRoutine("Restart");
            StartRoutine("Restart", Restart(generation + 1));
            log->Add("after" + std::to_string(generation));
        }
    }
};

// object and runner point into the scene held by harness, so they are valid while that scene and
// the object last.
struct Fixture {
    SceneHarness harness;
    EventLog log;
    engine::SceneObject* object = nullptr;
    Runner* runner = nullptr;

    Fixture() {
        harness.Build([&](engine::World& world) {
            object = &world.CreateObject("runner");
            runner = &object->AddComponent<Runner>();
            runner->log = &log;
        });
    }
};

TEST(Routine, FirstStepRunsInsideTheCaller) {
    Fixture f;
    f.runner->StartRoutine("WaitFrame", f.runner->WaitFrame("a"));
    // No frame has passed, so the entry was written during the start itself.
    EXPECT_EQ(f.log.events, std::vector<std::string>{"a.begin"});
    f.harness.Step();
    EXPECT_EQ(f.log.events, (std::vector<std::string>{"a.begin", "a.end"}));
}

struct WaitCase {
    const char* name;
    double seconds; // negative: a one-frame wait
    std::vector<float> frames;
    int resumesInFrame; // 1-based frame after the start in whose routine phase it resumes
};

TEST(Routine, WaitsResumeInTheFirstRoutinePhaseThatIsDue) {
    // Each row gives the first frame at which the time since the start covers the wait. For 0.05 s
    // with frames of 0.049 s and 0.002 s, the first frame falls short and the second reaches 0.051
    // s, so the answer is 2. A wait of zero still takes one frame, and one long frame of 5 s
    // satisfies a wait of 2 s at once.
    const WaitCase cases[] = {
        {"one frame", -1.0, {0.016f, 0.016f, 0.016f}, 1},
        {"zero seconds", 0.0, {0.5f, 0.5f}, 1},
        {"shorter than a frame", 0.001, {0.016f, 0.016f}, 1},
        {"exactly three frames", 0.1, {1.0f / 30, 1.0f / 30, 1.0f / 30, 1.0f / 30}, 3},
        {"tenth of a second at 60 fps", 0.1, std::vector<float>(10, 1.0f / 60), 6},
        {"just past a frame", 0.05, {0.049f, 0.002f, 0.01f}, 2},
        {"one long frame", 2.0, {5.0f, 0.1f}, 1},
    };
    for (const auto& c : cases) {
        Fixture f;
        if (c.seconds < 0)
            f.runner->StartRoutine("r", f.runner->WaitFrame("r"));
        else
            f.runner->StartRoutine("r", f.runner->WaitTime("r", c.seconds));
        int resumedIn = 0;
        // Stops at the first resumption; if none comes, resumedIn stays 0, which no row expects.
        for (std::size_t i = 0; i < c.frames.size() && resumedIn == 0; ++i) {
            f.harness.world.Step(c.frames[i]);
            // The log is not empty here, because the start already wrote "r.begin".
            if (f.log.events.back() == "r.end") resumedIn = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(resumedIn, c.resumesInFrame) << c.name;
    }
}

TEST(Routine, DueRoutinesResumeInTheOrderTheyBeganWaiting) {
    Fixture f;
    // c waits longest but began first; a 0 s wait and a one-frame wait are due together with it.
    f.runner->StartRoutine("c", f.runner->WaitTime("c", 0.01));
    f.runner->StartRoutine("a", f.runner->WaitFrame("a"));
    f.runner->StartRoutine("b", f.runner->WaitTime("b", 0.0));
    f.log.Clear();
    // A single frame of 0.02 s outlasts the 0.01 s wait, so all three fall due together and only
    // the order of starting can tell them apart.
    f.harness.Step(1, 0.02f);
    EXPECT_EQ(f.log.events, (std::vector<std::string>{"c.end", "a.end", "b.end"}));
}

TEST(Routine, StopByNameEndsOnlyThatNameOnThatComponent) {
    Fixture f;
    Runner* other = nullptr;
    // This second Build adds to the scene; the fixture's runner stays and is used below.
    f.harness.Build([&](engine::World& world) {
        other = &world.CreateObject("other").AddComponent<Runner>();
        other->log = &f.log;
    });
    f.runner->StartRoutine("SetLaser", f.runner->Loop("mine1"));
    // Two routines share one name on one component, and a single stop must end both.
    f.runner->StartRoutine("SetLaser", f.runner->Loop("mine2"));
    f.runner->StartRoutine("Sparks", f.runner->Loop("sparks"));
    other->StartRoutine("SetLaser", other->Loop("theirs"));
    f.runner->StopRoutine("SetLaser");
    f.log.Clear();
    f.harness.Step();
    // Neither "mine" loop appears, while the other name here and the same name on the other
    // component go on.
    EXPECT_EQ(f.log.events, (std::vector<std::string>{"sparks", "theirs"}));
    EXPECT_EQ(f.runner->PendingRoutines("SetLaser"), 0u);
    EXPECT_EQ(other->PendingRoutines("SetLaser"), 1u);
}

TEST(Routine, DeactivationAndDestructionEndRoutinesDisablingDoesNot) {
    enum class Action { Disable, DeactivateSelf, DeactivateParent, Destroy };
    // The flag tells whether the loop outlives the action. Disabling the component is the one case
    // in which it does.
    const std::pair<Action, bool> cases[] = {{Action::Disable, true},
                                             {Action::DeactivateSelf, false},
                                             {Action::DeactivateParent, false},
                                             {Action::Destroy, false}};
    for (auto [action, survives] : cases) {
        SceneHarness harness;
        EventLog log;
        engine::SceneObject* parent = nullptr;
        engine::SceneObject* child = nullptr;
        Runner* runner = nullptr;
        harness.Build([&](engine::World& world) {
            parent = &world.CreateObject("parent");
            child = &world.CreateObject("child", parent);
            runner = &child->AddComponent<Runner>();
            runner->log = &log;
        });
        runner->StartRoutine("Loop", runner->Loop("tick"));
        switch (action) {
        case Action::Disable:
            runner->SetEnabled(false);
            break;
        case Action::DeactivateSelf:
            child->SetActive(false);
            break;
        case Action::DeactivateParent:
            parent->SetActive(false);
            break;
        // After the next step child and runner point to destroyed objects; the code below touches
        // child in the DeactivateSelf case alone.
        case Action::Destroy:
            harness.world.Destroy(*child);
            break;
        }
        harness.Step(); // a destruction takes effect at the end of this frame
        log.Clear();
        harness.Step(2);
        // A surviving loop logs one tick in each of the two frames.
        EXPECT_EQ(log.events.size(), survives ? 2u : 0u) << static_cast<int>(action);
        if (action == Action::DeactivateSelf) {
            child->SetActive(true);
            harness.Step();
            EXPECT_TRUE(log.events.empty()) << "reactivation does not bring a routine back";
        }
    }
}

TEST(Routine, RoutineMayStopAndRestartItsOwnName) {
    Fixture f;
    f.runner->StartRoutine("Restart", f.runner->Restart(0));
    // The start logs restart0. Frame 1 logs restart1 and after0, frame 2 logs restart2 and after1,
    // and in frame 3 generation 2 finishes silently. The successor's entry comes before "after"
    // because its first part runs inside StartRoutine.
    f.harness.Step(4);
    EXPECT_EQ(f.log.events,
              (std::vector<std::string>{"restart0", "restart1", "after0", "restart2", "after1"}));
    EXPECT_EQ(f.runner->PendingRoutines("Restart"), 0u);
}

TEST(Routine, InactiveObjectStartsNothing) {
    Fixture f;
    f.object->SetActive(false);
    // Calling WaitFrame merely creates the coroutine. Its body would begin in StartRoutine, which
    // drops it here, so not even the "begin" entry is written.
    f.runner->StartRoutine("WaitFrame", f.runner->WaitFrame("a"));
    EXPECT_TRUE(f.log.events.empty());
    EXPECT_EQ(f.harness.world.Routines().PendingCount(), 0u);
}

TEST(Routine, ArgumentsAreCopiedIntoTheRoutine) {
    Fixture f;
    {
        std::string temporary = "copied";
        f.runner->StartRoutine("w", f.runner->WaitFrame(temporary));
        // The string changes while the routine is waiting and is destroyed before it resumes, so
        // the entry logged after the wait can come only from the routine's own copy.
        temporary = "changed";
    }
    f.harness.Step();
    EXPECT_EQ(f.log.events.back(), "copied.end");
}

} // namespace
