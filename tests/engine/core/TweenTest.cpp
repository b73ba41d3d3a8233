/*
 * Runs the engine's tweens against one small scene and checks where the object stands partway
 * through, at the end, and after being paused or destroyed. Fixture builds the scene through the
 * harness: a child under a shifted parent, so that world and local coordinates differ. A test
 * starts a tween through the shared tween system, lets the harness advance time by a chosen frame
 * length, and then reads the object back. Time moves only through those steps, so the expected
 * values follow from simple fractions of the duration.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/EulerAngles.h"
#include "tests/support/SceneHarness.h"

namespace {

using support::SceneHarness;

// Compares component by component, and one component out of tolerance is enough to fail. The
// comparison is strict, so a tolerance of 0 would reject even equal vectors.
bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
    return glm::all(glm::epsilonEqual(a, b, tolerance));
}

struct Fixture {
    SceneHarness harness;
    engine::SceneObject* object = nullptr;
    engine::TweenSystem& tweens = harness.world.Tweens();
    Fixture() {
        harness.Build([&](engine::World& world) {
            auto& parent = world.CreateObject("parent");
            // The parent's offset puts the child, local (1, 2, 3), at world (11, 2, 3). A tween
            // that mixed up the two spaces would be 10 out in x.
            parent.SetLocalPosition({10.0f, 0.0f, 0.0f});
            object = &world.CreateObject("object", &parent);
            object->SetLocalPosition({1.0f, 2.0f, 3.0f});
        });
    }
};

TEST(Tween, MovesAreLinearAndEndExactly) {
    struct Case {
        const char* name;
        std::function<void(Fixture&)> start;
        std::function<glm::vec3(engine::SceneObject&)> read;
        glm::vec3 halfway;
        glm::vec3 end;
    };
    auto world = [](engine::SceneObject& o) { return o.Position(); };
    auto local = [](engine::SceneObject& o) { return o.LocalPosition(); };
    // Halfway is the mean of start and end: world x goes 11 to 21 and passes 16, local x goes 1 to
    // -285 and passes -142. The axes that a move does not name must keep their start values.
    const Case cases[] = {
        {"world x",
         [](Fixture& f) { f.tweens.MoveX(*f.object, 21.0f, 1.0f); },
         world,
         {16, 2, 3},
         {21, 2, 3}},
        {"world y", [](Fixture& f) { f.tweens.MoveY(*f.object, 0.0f, 1.0f); }, world, {11, 1, 3}, {11, 0, 3}},
        {"world z",
         [](Fixture& f) { f.tweens.MoveZ(*f.object, -1.0f, 1.0f); },
         world,
         {11, 2, 1},
         {11, 2, -1}},
        {"local x",
         [](Fixture& f) { f.tweens.MoveLocalX(*f.object, -285.0f, 1.0f); },
         local,
         {-142, 2, 3},
         {-285, 2, 3}},
        {"local position",
         [](Fixture& f) {
             f.tweens.MoveLocal(*f.object, {3, 4, 5}, 1.0f);
         },
         local,
         {2, 3, 4},
         {3, 4, 5}},
        {"scale",
         [](Fixture& f) {
             f.tweens.Scale(*f.object, {0, 0, 0}, 1.0f);
         },
         [](engine::SceneObject& o) { return o.LocalScale(); },
         {0.5f, 0.5f, 0.5f},
         {0, 0, 0}},
    };
    for (const auto& c : cases) {
        Fixture f;
        c.start(f);
        f.harness.Step(1, 0.5f);
        EXPECT_TRUE(Near(c.read(*f.object), c.halfway)) << c.name;
        // Brings the total to 1.2 s for a 1 s tween. The overshoot must be cut off at the end
        // value, which is why the tolerance shrinks to 1e-6.
        f.harness.Step(1, 0.7f);
        EXPECT_TRUE(Near(c.read(*f.object), c.end, 1e-6f)) << c.name;
        EXPECT_EQ(f.tweens.ActiveCount(*f.object), 0u) << c.name;
    }
}

TEST(Tween, ZeroDurationSetsAtOnceAndTheNextTweenStartsFromThere) {
    Fixture f;
    f.tweens.Scale(*f.object, {0, 0, 0}, 0.0f);
    // Checked before any step: a zero duration takes effect inside the call itself.
    EXPECT_EQ(f.object->LocalScale(), glm::vec3(0.0f));
    f.tweens.Scale(*f.object, {1, 1, 1}, 0.1f);
    f.harness.Step(1, 0.05f);
    // Half of 0.1 s takes the scale from 0 to 0.5. A tween that still started from the original
    // scale of 1 would read 1 here.
    EXPECT_TRUE(Near(f.object->LocalScale(), {0.5f, 0.5f, 0.5f}));
}

TEST(Tween, RotationTakesTheShortWayForEachAngle) {
    const std::pair<glm::vec3, glm::vec3> cases[] = {
        {{0, 350, 0}, {0, 10, 0}}, // through 0, not back through 180
        {{0, 10, 0}, {0, 280, 0}}, // -90 the short way
        {{0, 0, 0}, {0, 90, 0}},
    };
    for (auto [from, to] : cases) {
        Fixture f;
        f.object->SetLocalEulerAngles(from);
        f.tweens.RotateLocal(*f.object, to, 1.0f);
        f.harness.Step(1, 0.5f);
        // The remainder brings the difference into -180 to 180. From 350 to 10 it turns -340 into
        // 20, so the middle is 360; from 10 to 280 it turns 270 into -90, so the middle is -35.
        float expectedMid = from.y + std::remainder(to.y - from.y, 360.0f) / 2.0f;
        float mid = f.object->LocalEulerAngles().y;
        // The difference is taken modulo 360 because the angle read back may be written as 0 or
        // 360, -35 or 325.
        EXPECT_NEAR(std::remainder(mid - expectedMid, 360.0f), 0.0f, 1e-2f) << from.y << " -> " << to.y;
        f.harness.Step(1, 0.6f);
        EXPECT_NEAR(std::remainder(f.object->LocalEulerAngles().y - to.y, 360.0f), 0.0f, 1e-2f);
    }
}

TEST(Tween, ClampedLoopStartsEachTurnAgainAndPauseHoldsIt) {
    Fixture f;
    f.tweens.RotateAroundLocalLoop(*f.object, {0, 0, 1}, 360.0f, 3.0f);
    // A quarter of the 3 s turn, hence 90 degrees.
    f.harness.Step(1, 0.75f);
    EXPECT_NEAR(f.object->LocalEulerAngles().z, 90.0f, 1e-2f);
    f.harness.Step(1, 3.0f); // a whole turn more, in one long frame
    EXPECT_NEAR(f.object->LocalEulerAngles().z, 90.0f, 1e-2f);
    f.tweens.PauseAll(*f.object);
    // Without the pause this step would bring the angle to 180.
    f.harness.Step(1, 0.75f);
    EXPECT_NEAR(f.object->LocalEulerAngles().z, 90.0f, 1e-2f);
    EXPECT_EQ(f.tweens.ActiveCount(*f.object), 0u);
}

// A tween holds its object by handle: once the object is gone its tween is dropped, without
// touching the object that takes over the freed registry slot or the tweens of other objects.
TEST(Tween, TweenOfADestroyedObjectIsDroppedAndTheOthersGoOn) {
    Fixture f;
    engine::SceneObject& parent = *f.object->Parent();
    // Copied before Destroy, because the object must not be read afterwards.
    const engine::ObjectId gone = f.object->Id();
    f.tweens.MoveX(*f.object, 0.0f, 1.0f);
    f.tweens.MoveLocal(parent, {10.0f, 0.0f, 4.0f}, 1.0f);
    f.harness.world.Destroy(*f.object);
    // One step runs while the slot has no new owner, the later one with the heir in it, so both
    // situations are covered.
    f.harness.Step(1, 0.25f);
    engine::SceneObject& heir = f.harness.world.CreateObject("heir");
    ASSERT_EQ(heir.Id().index, gone.index)
        << "the new object must reuse the slot for this test to show anything";
    heir.SetLocalPosition({5.0f, 0.0f, 0.0f});
    f.harness.Step(1, 0.25f);
    EXPECT_EQ(heir.Position(), glm::vec3(5.0f, 0.0f, 0.0f));
    // The parent's own tween has run 0.5 s of 1 s by now, so z is halfway from 0 to 4.
    EXPECT_TRUE(Near(parent.LocalPosition(), {10.0f, 0.0f, 2.0f}));
    EXPECT_EQ(f.tweens.ActiveCount(parent), 1u);
}

} // namespace
