#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "game/level/LevelEntrance.h"
#include "game/world/Tags.h"
#include "tests/support/BeamFixtures.h"

namespace {

constexpr glm::vec3 kHome{5.0f, 0.55f, 36.3f};
constexpr glm::vec3 kScale{1.0f, 2.0f, 1.0f};
constexpr glm::vec3 kAngles{0.0f, 30.0f, 0.0f};

float AngleGap(float a, float b) {
    return std::abs(std::fmod(a - b + 540.0f, 360.0f) - 180.0f);
}

bool SameAngles(glm::vec3 a, glm::vec3 b) {
    return AngleGap(a.x, b.x) < 1e-3f && AngleGap(a.y, b.y) < 1e-3f && AngleGap(a.z, b.z) < 1e-3f;
}

// Which entrance the object shows in its frame of creation: 0 to 2 a move along that world axis
// (the other two coordinates as authored), 3 growing from nothing; -1 for anything else.
int StyleShown(const engine::SceneObject& object) {
    const glm::vec3 at = object.Position();
    if (object.LocalScale() == glm::vec3(0.0f)) return at == kHome ? 3 : -1;
    if (object.LocalScale() != kScale) return -1;
    int moved = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (at[axis] == kHome[axis]) continue;
        if (moved >= 0 || std::abs(at[axis]) > 20.0f) return -1;
        moved = axis;
    }
    return moved;
}

// Over many seeds every entrance style comes up; a floor cell also spins flat, about the vertical
// (its y angle) alone; every object is at rest as authored 1.5 s later.
TEST(LevelEntrance, FliesOrGrowsIntoItsPlaceAndAFloorCellSpinsBack) {
    std::array<int, 4> styles{};
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        for (bool floorCell : {false, true}) {
            SCOPED_TRACE(seed);
            support::SceneHarness harness;
            harness.world.GetRandom().Seed(seed);
            engine::SceneObject* object = nullptr;
            harness.Build([&](engine::World& w) {
                object = &w.CreateObject("Wall");
                object->SetPosition(kHome);
                object->SetLocalScale(kScale);
                object->SetLocalEulerAngles(kAngles);
                if (floorCell) object->SetTag(game::tag::FloorCell);
                object->AddComponent<game::LevelEntrance>();
            });
            const int style = StyleShown(*object);
            ASSERT_GE(style, 0);
            ++styles[style];
            const glm::vec3 shown = object->LocalEulerAngles();
            EXPECT_LT(AngleGap(shown.x, kAngles.x), 1e-3f);
            EXPECT_LT(AngleGap(shown.z, kAngles.z), 1e-3f);
            EXPECT_LT(AngleGap(shown.y, std::round(shown.y)), 1e-3f); // a whole degree
            if (!floorCell) {
                EXPECT_LT(AngleGap(shown.y, kAngles.y), 1e-3f);
            }

            // The spin goes the short way: the y angle never moves more than half a turn.
            float turned = 0.0f;
            float last = shown.y;
            for (int frame = 0; frame < 91; ++frame) {
                harness.Step();
                const float now = object->LocalEulerAngles().y;
                turned += std::fmod(now - last + 540.0f, 360.0f) - 180.0f;
                last = now;
            }
            EXPECT_LE(std::abs(turned), 180.0f + 1e-3f);
            EXPECT_TRUE(beamtest::Near(object->Position(), kHome));
            EXPECT_TRUE(beamtest::Near(object->LocalScale(), kScale));
            EXPECT_TRUE(SameAngles(object->LocalEulerAngles(), kAngles));
        }
    }
    for (int count : styles)
        EXPECT_GT(count, 0);
}

TEST(LevelEntrance, KeepsCollidersOffAndEmittersSilentForTheReadyDelay) {
    beamtest::Board board;
    game::Emitter* laser = nullptr;
    engine::BoxCollider* wall = nullptr;
    board.harness.Build([&](engine::World& w) {
        laser = &beamtest::PlaceEmitter(w, beamtest::Cell(0, 0), "up", "red");
        engine::SceneObject& obstacle = beamtest::Obstacle(w, beamtest::Cell(3, 0));
        obstacle.AddComponent<game::LevelEntrance>();
        wall = obstacle.GetComponent<engine::BoxCollider>();
    });
    auto& emitterBox = *laser->Owner().GetComponent<engine::BoxCollider>();
    board.harness.Step(95); // 1.58 s
    EXPECT_FALSE(laser->Enabled());
    EXPECT_FALSE(laser->sparks->ActiveSelf());
    EXPECT_FALSE(emitterBox.Enabled());
    EXPECT_FALSE(wall->Enabled());
    EXPECT_FALSE(beamtest::Drawn(laser->beamLine.Get()));

    board.harness.Step(2);
    EXPECT_TRUE(laser->Enabled());
    EXPECT_TRUE(laser->sparks->ActiveSelf());
    EXPECT_TRUE(emitterBox.Enabled());
    EXPECT_TRUE(wall->Enabled());
    board.harness.Step(10); // the emitter's own start-up
    EXPECT_TRUE(beamtest::Drawn(laser->beamLine.Get()));
}

// The emitter's own start-up (0.1 s) begins only once the entrance enables it, whatever the
// order of its components: an emitter that grows from nothing must not read its beam direction
// from a launch point that is still shrunk onto it.
TEST(LevelEntrance, AnEmitterStartsUpOnlyAfterItsEntrance) {
    int grown = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        beamtest::Board board;
        board.world.GetRandom().Seed(seed);
        game::Emitter* laser = nullptr;
        board.harness.Build([&](engine::World& w) {
            laser = &beamtest::PlaceEmitter(w, beamtest::Cell(0, 0), "up", "red");
            beamtest::Obstacle(w, beamtest::Cell(3, 0));
        });
        if (laser->Owner().LocalScale() == glm::vec3(0.0f)) ++grown;
        board.harness.Step(97); // enabled again at 1.6 s
        ASSERT_TRUE(laser->Enabled());
        EXPECT_FALSE(beamtest::Drawn(laser->beamLine.Get()));
        board.harness.Step(10);
        EXPECT_TRUE(beamtest::Drawn(laser->beamLine.Get()));
        EXPECT_EQ(laser->beamDirection.Text(), "up");
    }
    EXPECT_GT(grown, 0);
}

} // namespace
