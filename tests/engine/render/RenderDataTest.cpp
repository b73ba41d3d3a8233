/*
 * Checks the data that renderers and particle systems hold for drawing, with no drawing done. The
 * tests set values through a component and read them back through the accessors that give what is
 * drawn: the material in use, the line's points or the live particles.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/SceneHarness.h"

namespace {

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
    // Asking for the material through GetMaterial gives this renderer its own copy, so the write
    // must reach neither the shared material nor the other instance.
    first.GetMaterial().SetFloat("_DisintegrateAmount", 0.7f);
    EXPECT_FLOAT_EQ(first.DrawnMaterial()->GetFloat("_DisintegrateAmount"), 0.7f);
    EXPECT_FLOAT_EQ(second.DrawnMaterial()->GetFloat("_DisintegrateAmount"), 0.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_DisintegrateAmount"), 0.0f);
    // Compares addresses: a renderer that never asked for its own material draws the shared object
    // itself.
    EXPECT_EQ(second.DrawnMaterial(), shared.get());
}

TEST(LineRenderer, KeepsItsTwoWorldPointsAndItsOwnTextureOffset) {
    support::SceneHarness harness;
    engine::LineRenderer* line = nullptr;
    harness.Build([&](engine::World& world) {
        line = &world.CreateObject("beam").AddComponent<engine::LineRenderer>();
    });
    line->SetPosition(0, {1, 0.55f, 2});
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
        // Keeps the first ten steps free of particles, so that emission can be put down to Play.
        sparks->playOnAwake = false;
    });
    harness.Step(10);
    EXPECT_EQ(sparks->AliveCount(), 0u);
    sparks->startColor = {1, 0, 0, 1};
    sparks->Play();
    harness.Step(10);
    EXPECT_TRUE(sparks->IsPlaying());
    ASSERT_GT(sparks->AliveCount(), 0u);
    EXPECT_EQ(glm::vec3(sparks->ParticleAt(0).color), glm::vec3(1, 0, 0));
    const std::size_t red = sparks->AliveCount();
    sparks->startColor = {0, 0, 1, 1};
    harness.Step(4);
    // More particles than before the colour change means that new ones were emitted since. The
    // first index must still hold a red one and the last index a blue one.
    ASSERT_GT(sparks->AliveCount(), red);
    EXPECT_EQ(glm::vec3(sparks->ParticleAt(0).color), glm::vec3(1, 0, 0))
        << "emitted particles keep their colour";
    EXPECT_EQ(glm::vec3(sparks->ParticleAt(sparks->AliveCount() - 1).color), glm::vec3(0, 0, 1));
    sparks->Stop();
    // The steps have to outlast the life of each particle that was alive at the stop.
    harness.Step(60);
    EXPECT_EQ(sparks->AliveCount(), 0u);
}

} // namespace
