/*
 * Checks the data that renderers and particle systems hold for drawing, without drawing anything.
 * Each test builds a small world through the harness, changes a component and reads the result
 * back through its public accessors. The particle tests also step the world, where 60 steps make
 * one second.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/SceneHarness.h"

namespace {

// Both copies come from one template. Writing through the first one's GetMaterial must change
// neither the shared material nor the second copy.
TEST(MeshRenderer, OwnMaterialIsACopyOfTheSharedOneAndCopiesShareTheTemplatesMaterial) {
    support::SceneHarness harness;
    auto shared = std::make_shared<engine::Material>("block");
    shared->SetFloat("_DisintegrateAmount", 0.0f);
    engine::SceneObject* prototype = nullptr;
    harness.Build([&](engine::World& world) {
        prototype = &world.CreateTemplate("block");
        prototype->AddComponent<engine::MeshRenderer>().sharedMaterial = shared;
    });
    auto& first = *harness.world.Instantiate(*prototype).GetComponent<engine::MeshRenderer>();
    auto& second = *harness.world.Instantiate(*prototype).GetComponent<engine::MeshRenderer>();
    first.GetMaterial().SetFloat("_DisintegrateAmount", 0.7f);
    EXPECT_FLOAT_EQ(first.DrawnMaterial()->GetFloat("_DisintegrateAmount"), 0.7f);
    EXPECT_FLOAT_EQ(second.DrawnMaterial()->GetFloat("_DisintegrateAmount"), 0.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_DisintegrateAmount"), 0.0f);
    // Compares addresses: a renderer that never asked for its own material draws the shared object
    // itself, not an equal copy.
    EXPECT_EQ(second.DrawnMaterial(), shared.get());
}

TEST(LineRenderer, KeepsItsTwoWorldPointsAndItsOwnTextureOffset) {
    support::SceneHarness harness;
    engine::LineRenderer* line = nullptr;
    harness.Build([&](engine::World& world) {
        line = &world.CreateObject("beam").AddComponent<engine::LineRenderer>();
    });
    line->SetPosition(0, {1, 0.55f, 2});
    // The points differ in x, so mixing them up would give 1 where 5 is expected.
    line->SetPosition(1, {5, 0.55f, 2});
    line->GetMaterial().SetTextureOffset({0.25f, 0});
    EXPECT_EQ(line->GetPosition(1), glm::vec3(5, 0.55f, 2));
    EXPECT_EQ(line->DrawnMaterial()->TextureOffset(), glm::vec2(0.25f, 0));
}

TEST(ParticleSystem, EmitsWhilePlayingAndDiesOutAfterStop) {
    support::SceneHarness harness;
    engine::ParticleSystem* sparks = nullptr;
    harness.Build([&](engine::World& world) {
        sparks = &world.CreateObject("spark").AddComponent<engine::ParticleSystem>();
        // Set inside Build, before any step, so the ten steps that follow must emit nothing.
        sparks->playOnAwake = false;
    });
    harness.Step(10);
    EXPECT_EQ(sparks->AliveCount(), 0u);
    sparks->startColor = {1, 0, 0, 1};
    sparks->Play();
    harness.Step(10);
    EXPECT_TRUE(sparks->IsPlaying());
    ASSERT_GT(sparks->AliveCount(), 0u);
    // The conversion to vec3 drops alpha, so only red, green and blue are compared.
    EXPECT_EQ(glm::vec3(sparks->ParticleAt(0).color), glm::vec3(1, 0, 0));
    const std::size_t red = sparks->AliveCount();
    sparks->startColor = {0, 0, 1, 1};
    harness.Step(4);
    // The count must have grown past the red ones, or the last particle would not be one emitted
    // after the colour changed. Index 0 is expected to hold the oldest particle and the last index
    // the newest.
    ASSERT_GT(sparks->AliveCount(), red);
    EXPECT_EQ(glm::vec3(sparks->ParticleAt(0).color), glm::vec3(1, 0, 0))
        << "emitted particles keep their colour";
    EXPECT_EQ(glm::vec3(sparks->ParticleAt(sparks->AliveCount() - 1).color), glm::vec3(0, 0, 1));
    sparks->Stop();
    harness.Step(60);
    EXPECT_EQ(sparks->AliveCount(), 0u);
}

// A slow haze moves in a few steps a second: the frames between show the same picture, and each
// step moves it as far as the frames it stands for.
TEST(ParticleSystem, WithAStepRateMovesOnlyThatOftenAndAsFarAsEveryFrame) {
    support::SceneHarness harness;
    engine::ParticleSystem* haze = nullptr;
    harness.Build([&](engine::World& world) {
        haze = &world.CreateObject("haze").AddComponent<engine::ParticleSystem>();
        haze->emissionRate = 100.0f;
        // Nine seconds outlast the run of 66 steps, about 1.1 seconds, so particle 0 stays the
        // same particle. Without gravity its velocity is constant, and distance is simply speed
        // times age.
        haze->lifetime = 9.0f;
        haze->gravity = 0.0f;
        haze->stepRate = 12.0f;
    });
    // Six frames are 0.1 seconds, just over one step of 1/12 second.
    harness.Step(6);
    ASSERT_GT(haze->AliveCount(), 0u);
    const engine::ParticleSystem::Particle first = haze->ParticleAt(0);
    int moves = 0;
    glm::vec3 last = first.position;
    for (int frame = 0; frame < 60; ++frame) {
        harness.Step(1);
        moves += haze->ParticleAt(0).position != last ? 1 : 0;
        last = haze->ParticleAt(0).position;
    }
    // Twelve steps a second over 60 frames is one move every five frames, so 12 moves; one either
    // way allows for where the steps fall.
    EXPECT_GE(moves, 11);
    EXPECT_LE(moves, 13);
    const engine::ParticleSystem::Particle now = haze->ParticleAt(0);
    const glm::vec3 travelled = now.position - first.position;
    // Measured against the particle's own gain in age rather than one second, so the phase of the
    // steps does not matter.
    EXPECT_NEAR(glm::length(travelled), glm::length(first.velocity) * (now.age - first.age), 1e-4f);
    EXPECT_NEAR(now.age - first.age, 1.0f, 1.0f / 12.0f + 1e-4f);
}

} // namespace
