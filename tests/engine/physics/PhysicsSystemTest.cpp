/*
 * Checks the physics system on a small scene with a trigger box at the origin and a block that
 * starts away from it at x = 5. Each test builds its own Fixture, changes objects through their
 * scene interface and then reads one of two results: the event log, filled while the harness
 * steps, or the hit of a ray, which may be cast with no step in between. Apart from the camera's,
 * the rays start at x = -5 and run along +x at y = 0.1, low enough to cross both boxes.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "tests/support/SceneHarness.h"

namespace {

// Turns trigger events into lines of text, so that one comparison checks both their order and
// their number. The log has to be set before the first event, because the handlers write straight
// through the pointer.
class Detector : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Detector";
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(engine::BoxCollider& other) override {
        log->push_back("enter " + other.Owner().GetName());
    }
    void OnTriggerLeave(engine::BoxCollider& other) override {
        log->push_back("leave " + other.Owner().GetName());
    }
};

// Members are built from the top down: physics takes the world inside harness, so harness must
// stay above it. The detector keeps the address of log, so a Fixture has to stay where it was
// built.
struct Fixture {
    support::SceneHarness harness;
    engine::PhysicsSystem physics{harness.world};
    std::vector<std::string> log;
    engine::SceneObject* cell = nullptr;
    engine::SceneObject* block = nullptr;
    engine::BoxCollider* blockCollider = nullptr;

    Fixture() {
        harness.Build([&](engine::World& world) {
            cell = &world.CreateObject("cell");
            cell->SetLocalPosition({0, 0, 0});
            auto& trigger = cell->AddComponent<engine::BoxCollider>();
            trigger.isTrigger = true;
            trigger.size = {1, 0.5f, 1};
            cell->AddComponent<Detector>().log = &log;
            block = &world.CreateObject("block");
            block->SetLocalPosition({5, 0.3f, 0});
            blockCollider = &block->AddComponent<engine::BoxCollider>();
        });
    }
};

// A step follows each change, so each gives an event of its own. The block enters by moving in and
// leaves when its collider is disabled, enters on enabling and leaves on deactivation, enters on
// activation and leaves by moving to x = 3, then enters by moving back and leaves by being
// destroyed.
TEST(PhysicsSystem, TriggerEventsFollowMovesDisablingDeactivationAndDestruction) {
    Fixture f;
    f.harness.Step();
    EXPECT_TRUE(f.log.empty());
    f.block->SetPosition({0, 0.3f, 0});
    f.harness.Step();
    f.blockCollider->SetEnabled(false);
    f.harness.Step();
    f.blockCollider->SetEnabled(true);
    f.harness.Step();
    f.block->SetActive(false);
    f.harness.Step();
    f.block->SetActive(true);
    f.harness.Step();
    f.block->SetPosition({3, 0.3f, 0});
    f.harness.Step();
    f.block->SetPosition({0, 0.3f, 0});
    f.harness.Step();
    // The last leave event still asks for the name of the collider's owner, so it has to be
    // delivered while that name can be read.
    f.harness.world.Destroy(*f.block);
    f.harness.Step();
    EXPECT_EQ(f.log, (std::vector<std::string>{"enter block", "leave block", "enter block", "leave block",
                                               "enter block", "leave block", "enter block", "leave block"}));
}

TEST(PhysicsSystem, RaysSeeMovesMadeInTheSameFrameAndSkipTheIgnoreLayer) {
    Fixture f;
    f.harness.Step();
    auto hit = f.physics.Raycast({-5, 0.1f, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, f.cell) << "trigger volumes stop rays too";
    // Lets the same ray pass the cell and reach the near face of the block at 5 - 0.5 = 4.5. No
    // step runs from here to the end of the test, so the casts themselves have to pick up the new
    // layer and position.
    f.cell->SetLayer(engine::BoxCollider::kIgnoreRaycastLayer);
    hit = f.physics.Raycast({-5, 0.1f, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, f.block);
    EXPECT_NEAR(hit->point.x, 4.5f, 1e-4f);
    f.block->SetPosition({2, 0.3f, 0});
    hit = f.physics.Raycast({-5, 0.1f, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-4f);
    // Six units from x = -5 end at x = 1, half a unit before the face at 1.5.
    EXPECT_FALSE(f.physics.Raycast({-5, 0.1f, 0}, {1, 0, 0}, 6.0f)) << "bounded casts stop short";
}

// Rays see only what changed since the last cast is mirrored again: a change above a collider
// (its parent moved, turned off) reaches it, and so does every change of a frame with more
// changes than the world lists.
TEST(PhysicsSystem, RaysSeeChangesOfAParentAndOfFramesWithManyChanges) {
    Fixture f;
    engine::SceneObject* holder = nullptr;
    f.harness.Build([&](engine::World& world) {
        holder = &world.CreateObject("holder");
        f.block->SetParent(holder, true);
    });
    // The cell lies nearer to the start of the ray and would be hit in place of the block.
    f.cell->SetLayer(engine::BoxCollider::kIgnoreRaycastLayer);
    f.harness.Step();
    // Only the parent is written to. The block follows it from x = 5 to x = 2, which puts its face
    // at 1.5.
    holder->SetPosition({-3, 0, 0});
    auto hit = f.physics.Raycast({-5, 0.1f, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, f.block);
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-4f);
    holder->SetActive(false);
    EXPECT_FALSE(f.physics.Raycast({-5, 0.1f, 0}, {1, 0, 0}));
    holder->SetActive(true);
    f.harness.Build([&](engine::World& world) {
        for (int i = 0; i < 10000; ++i)
            world.CreateObject("filler");
    });
    // Touches every object in one frame to pass the length of the change list. The holder moves
    // after that, and the block must still be found at 5 - 4 = 1, with its face at 0.5.
    f.harness.world.ForEachObject([](engine::SceneObject& object) { object.SetLocalScale(glm::vec3(1.0f)); });
    holder->SetPosition({-4, 0, 0});
    hit = f.physics.Raycast({-5, 0.1f, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 0.5f, 1e-4f);
}

// An object with no collider below it is passed over when it moves, until one is added below it.
TEST(PhysicsSystem, RaysSeeAColliderAddedLaterBelowAnObjectThatMovedWithoutOne) {
    Fixture f;
    engine::SceneObject *holder = nullptr, *middle = nullptr;
    f.harness.Build([&](engine::World& world) {
        holder = &world.CreateObject("holder");
        middle = &world.CreateObject("middle", holder);
    });
    f.cell->SetLayer(engine::BoxCollider::kIgnoreRaycastLayer);
    f.harness.Step();
    // Moves the holder while nothing below it has a collider, which is the case that may be passed
    // over.
    holder->SetPosition({-1, 0, 0});
    f.harness.Step();
    engine::SceneObject& late = f.harness.world.CreateObject("late", middle);
    late.AddComponent<engine::BoxCollider>();
    f.harness.Step();
    // The collider was added with the holder at x = -1, where its face is at -1.5. A result of
    // -2.5 shows that this later move reached it through middle.
    holder->SetPosition({-2, 0, 0});
    auto hit = f.physics.Raycast({-5, 0.1f, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &late);
    EXPECT_NEAR(hit->point.x, -2.5f, 1e-4f);
}

TEST(PhysicsSystem, CameraRayThroughAPieceOnScreenHitsIt) {
    Fixture f;
    engine::Camera* camera = nullptr;
    f.harness.Build([&](engine::World& world) {
        auto& object = world.CreateObject("Main Camera");
        object.SetLocalPosition({5, 8, -6});
        object.SetLocalEulerAngles({50, 0, 0});
        camera = &object.AddComponent<engine::Camera>();
    });
    engine::Screen screen;
    // The camera looks down at 50 degrees and the block lies about 52 degrees below the
    // horizontal, so it is near the centre of the view. Both conversions must use the same screen,
    // or the pixel would stand for another direction.
    glm::vec3 onScreen = camera->WorldToScreenPoint(f.block->Position(), screen);
    auto hit = f.physics.Raycast(*camera, glm::vec2(onScreen), screen);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, f.block);
}

} // namespace
