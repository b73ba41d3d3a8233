/*
 * Checks the pop-in and pop-out of panels against a table of times. In each frame of 10 ms the
 * test first carries out the actions due, then checks the expectations, then steps the world. An
 * expectation at frame n therefore sees the state after n * 10 ms, including an action made in
 * that same frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/presentation/PanelAnimation.h"
#include "tests/support/SceneHarness.h"

namespace {

using engine::SceneObject;
using game::PanelAnimation;

// Whoever owns the panels: the routine that hides them runs on it.
class PanelOwner : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "PanelOwner";
};

enum class Action { Enable, Disable };

struct Timed {
    int frame; // of 10 ms each
    Action action;
};

// The state wanted at one frame, read after the actions of that frame and before its step.
struct Expect {
    int frame;
    bool active;
    float scale; // of the body; negative: not looked at
};

struct PanelCase {
    const char* name;
    bool shownAtStart;
    std::vector<Timed> actions;
    std::vector<Expect> expects;
};

TEST(PanelAnimation, PanelsGrowInAndShrinkOutOnTime) {
    // In the third case the pop-in at frame 5 starts the scale again from 0, giving 0.5 at frame
    // 10 and 0.9 at frame 14. The hiding begun at frame 0 still strikes at 0.15 s, so the panel is
    // gone by frame 16. Frames 14 and 16 lie on either side of that moment, which keeps rounding
    // of the summed time out of the result.
    const PanelCase cases[] = {
        {"pop-in grows from zero in 0.1 s",
         false,
         {{0, Action::Enable}},
         {{0, true, 0.0f}, {5, true, 0.5f}, {9, true, 0.9f}, {11, true, 1.0f}, {30, true, 1.0f}}},
        {"pop-out shrinks in 0.1 s and hides at 0.15 s",
         true,
         {{0, Action::Disable}},
         {{0, true, 1.0f}, {5, true, 0.5f}, {11, true, 0.0f}, {14, true, 0.0f}, {16, false, 0.0f}}},
        {"a pop-in during the shrink is hidden all the same",
         true,
         {{0, Action::Disable}, {5, Action::Enable}},
         {{5, true, 0.0f}, {10, true, 0.5f}, {14, true, 0.9f}, {16, false, -1.0f}, {30, false, -1.0f}}},
        {"a pop-out of a hidden panel leaves it hidden",
         false,
         {{0, Action::Disable}},
         {{0, false, -1.0f}, {16, false, -1.0f}}},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        support::SceneHarness harness;
        SceneObject* panel = nullptr;
        SceneObject* body = nullptr;
        PanelOwner* owner = nullptr;
        harness.Build([&](engine::World& world) {
            // The owner is an object apart from the panel, so it stays active when the panel is
            // hidden.
            owner = &world.CreateObject("Camera").AddComponent<PanelOwner>();
            panel = &world.CreateObject("End");
            // The order of creation counts: Shade becomes child 0 and Body child 1. The animation
            // scales the body, and the checks reach the shade by its index.
            world.CreateObject("Shade", panel);
            body = &world.CreateObject("Body", panel);
            panel->SetActive(c.shownAtStart);
        });
        // The last entry sets the length of the run, so expectations must be listed by rising
        // frame; one with a higher frame further up would go unchecked.
        int last = c.expects.back().frame;
        for (int frame = 0; frame <= last; ++frame) {
            for (const Timed& timed : c.actions) {
                if (timed.frame != frame) continue;
                if (timed.action == Action::Enable)
                    PanelAnimation::PopIn(*panel);
                else
                    PanelAnimation::PopOut(*owner, *panel);
            }
            for (const Expect& expect : c.expects) {
                if (expect.frame != frame) continue;
                SCOPED_TRACE("at " + std::to_string(frame * 10) + " ms");
                EXPECT_EQ(panel->ActiveSelf(), expect.active);
                EXPECT_EQ(panel->Child(0).ActiveInHierarchy(),
                          expect.active); // the rest of the panel goes at once
                if (expect.scale >= 0.0f) {
                    EXPECT_NEAR(body->LocalScale().x, expect.scale, 1e-3f);
                }
            }
            // The step must match the 10 ms that the frame numbers of the table stand for.
            harness.Step(1, 0.01f);
        }
    }
}

TEST(PanelAnimation, TwoPanelsPoppedInOneAfterTheOtherStayShown) {
    support::SceneHarness harness;
    SceneObject* panels[2] = {};
    harness.Build([&](engine::World& world) {
        for (SceneObject*& panel : panels) {
            panel = &world.CreateObject("Panel");
            world.CreateObject("Shade", panel);
            world.CreateObject("Body", panel);
            panel->SetActive(false);
        }
    });
    PanelAnimation::PopIn(*panels[0]);
    // Two steps of 0.05 s are the full 0.1 s of a pop-in, so the first panel has finished growing
    // when the second starts.
    harness.Step(2, 0.05f);
    PanelAnimation::PopIn(*panels[1]);
    // 0.2 s is longer than the 0.15 s after which a pop-out hides its panel, so a wrongly started
    // hiding would show by now.
    harness.Step(4, 0.05f);
    for (SceneObject* panel : panels) {
        EXPECT_TRUE(panel->ActiveSelf());
        EXPECT_EQ(panel->Child(1).LocalScale(), glm::vec3(1.0f));
    }
}

} // namespace
