/*
 * Checks the small ambient effects of the scenes: fog, decoration, hologram, title colour and the
 * frame rate text. Each test builds a scene in code, steps it with chosen frame lengths and reads
 * the resulting colours, active flags or material values. The fog and decoration tests share one
 * scene type, which takes the effects setting as its argument; the other tests build their own.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/presentation/EffectsOnly.h"
#include "game/presentation/Fog.h"
#include "game/presentation/HiddenFpsText.h"
#include "game/presentation/Hologram.h"
#include "game/presentation/TitleColours.h"
#include "game/world/StoreKeys.h"
#include "tests/support/SceneHarness.h"

namespace {

const glm::vec4 kAuthoredMist{0.2f, 0.2f, 0.2f, 0.5f};
const glm::vec4 kAuthoredStandIn{0.3f, 0.5f, 0.7f, 0.6f};

// The setting goes into the store before the scene is built, so the components find it there from
// their creation on. The pointers are filled during the build and refer to objects in the
// harness's world, so they must not be used after this struct is gone.
struct AmbientScene {
    support::SceneHarness harness;
    std::vector<engine::SceneObject*> mists;
    engine::SceneObject* decoration = nullptr;
    engine::SceneObject* standIn = nullptr;

    explicit AmbientScene(const std::string& effects) {
        harness.world.Store().SetString(game::key::Effects, effects);
        harness.Build([this](engine::World& world) {
            auto& fog = world.CreateObject("Fog").AddComponent<game::Fog>();
            for (const char* name : {"Mist0", "Mist1"}) {
                auto& mist = world.CreateObject(name);
                // The mists start inactive, so a mist found active later has been switched on by
                // the fog.
                mist.SetActive(false);
                mist.AddComponent<engine::ParticleSystem>().startColor = kAuthoredMist;
                fog.fogs.emplace_back(mist.GetComponent<engine::ParticleSystem>());
                mists.push_back(&mist);
            }
            decoration = &world.CreateObject("Glints");
            decoration->AddComponent<game::EffectsOnly>();
            standIn = &world.CreateObject("refresh");
            standIn->AddComponent<engine::SpriteRenderer>().color = kAuthoredStandIn;
            standIn->AddComponent<game::EffectsOnly>();
        });
    }
    glm::vec4 MistColour(std::size_t i) const {
        return mists[i]->GetComponent<engine::ParticleSystem>()->startColor;
    }
};

TEST(AmbientEffects, TheEffectsSettingShowsTheFogAndTheDecorationOrThePlainStandIn) {
    struct Case {
        const char* stored;
        bool on;
    };
    for (const Case& c : {Case{"", true}, Case{"yes", true}, Case{"no", false}}) {
        SCOPED_TRACE(std::string("Effects = \"") + c.stored + "\"");
        AmbientScene scene(c.stored);
        // The durations add up to 61 s, which takes the fog past both of its tint changes.
        scene.harness.StepDurations({1.0f, 30.0f, 30.0f});
        for (std::size_t i = 0; i < scene.mists.size(); ++i) {
            EXPECT_EQ(scene.mists[i]->ActiveSelf(), c.on);
            if (c.on) {
                // A tint has alpha 1 and the authored mist 0.5, so the two cannot be equal by
                // chance.
                EXPECT_NE(scene.MistColour(i), kAuthoredMist);
            } else {
                EXPECT_EQ(scene.MistColour(i), kAuthoredMist) << "effects off leave the fog as authored";
            }
        }
        EXPECT_EQ(scene.decoration->ActiveSelf(), c.on);
        EXPECT_TRUE(scene.standIn->ActiveSelf());
        // This object stays active in both modes and changes through its colour: transparent white
        // with effects on, the authored colour with effects off. The decoration, in contrast, is
        // switched as a whole object.
        EXPECT_EQ(scene.standIn->GetComponent<engine::SpriteRenderer>()->color,
                  c.on ? glm::vec4(1.0f, 1.0f, 1.0f, 0.0f) : kAuthoredStandIn);
    }
}

TEST(AmbientEffects, TheFogTakesANewTintAtThirtyAndSixtySeconds) {
    AmbientScene scene("yes");
    std::vector<glm::vec4> seen;
    // Whole seconds as frames put the changes at known indices, and 61 of them reach just past the
    // second change.
    for (int second = 1; second <= 61; ++second) {
        scene.harness.Step(1, 1.0f);
        seen.push_back(scene.MistColour(0));
        EXPECT_EQ(scene.MistColour(1), scene.MistColour(0)) << "every mist takes the same tint";
    }
    // seen[k] is the colour after k + 1 seconds.
    EXPECT_EQ(seen[28], seen[0]);
    EXPECT_NE(seen[29], seen[28]) << "30 s";
    // seen[29] to seen[58] cover seconds 30 to 59, one full period with a single tint.
    EXPECT_EQ(seen[58], seen[29]);
    EXPECT_NE(seen[59], seen[58]) << "60 s";
    for (const glm::vec4& colour : seen) {
        // One channel dark, one full, the third in between.
        std::vector<float> channels{colour.r, colour.g, colour.b};
        // Any channel may be the dark or the full one, so the values are sorted before they are
        // compared.
        std::sort(channels.begin(), channels.end());
        EXPECT_EQ(channels[0], 0.0f);
        EXPECT_EQ(channels[2], game::Fog::kStrong);
        EXPECT_EQ(colour.a, 1.0f);
    }
}

TEST(AmbientEffects, EveryClipValueTheHologramWritesLiesInItsRange) {
    support::SceneHarness harness;
    engine::MeshRenderer* renderer = nullptr;
    harness.Build([&](engine::World& world) {
        auto& hologram = world.CreateObject("Hologram");
        renderer = &hologram.AddComponent<engine::MeshRenderer>();
        renderer->sharedMaterial = std::make_shared<engine::Material>("hologram");
        hologram.AddComponent<game::Hologram>();
    });
    // Read before any frame runs, so that the last check can tell whether the sweep wrote to the
    // shared material.
    const float shared = renderer->sharedMaterial->GetFloat(game::Hologram::kClipProperty);
    int restarts = 0, dropped = 0;
    float last = 0.0f;
    // Long frames too, so a sweep often ends far past its end within one frame.
    for (int frame = 0; frame < 6000; ++frame) {
        // Every seventh frame lasts 3 s. Such a frame can carry the sweep well beyond its end, and
        // the written value must still lie between 100 and 190.
        harness.Step(1, frame % 7 == 0 ? 3.0f : support::kFrame);
        const float written = renderer->GetMaterial().GetFloat(game::Hologram::kClipProperty);
        ASSERT_GE(written, 100.0f) << "frame " << frame;
        ASSERT_LE(written, 190.0f) << "frame " << frame;
        // The value rises during a sweep, so a smaller one than in the frame before marks a
        // restart. Frame 0 has no frame before it and is left out.
        restarts += frame > 0 && written < last;
        dropped += !renderer->Enabled();
        last = written;
    }
    EXPECT_GT(restarts, 10) << "the sweep jumps back to a new start";
    EXPECT_GT(dropped, 20) << "the hologram vanishes for single frames";
    // Fewer than 200 of 6000 frames is less than one in thirty, so the hologram is visible nearly
    // all the time.
    EXPECT_LT(dropped, 200);
    EXPECT_EQ(renderer->sharedMaterial->GetFloat(game::Hologram::kClipProperty), shared)
        << "the sweep runs on the hologram's own material";
}

TEST(AmbientEffects, TheTitleColourDriftsTowardsPickedColours) {
    const glm::vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    struct Case {
        std::vector<glm::vec4> colors;
        bool drifts;
    };
    // The list pick never takes the last entry of a longer list.
    for (const Case& c : {Case{{red, blue}, false}, Case{{red, blue, green}, true}}) {
        SCOPED_TRACE(c.colors.size());
        support::SceneHarness harness;
        engine::Text* title = nullptr;
        harness.Build([&](engine::World& world) {
            auto& object = world.CreateObject("GameTitle");
            title = &object.AddComponent<engine::Text>();
            object.AddComponent<game::TitleColours>().colors = c.colors;
        });
        // Records whether the title was seen at least once in a blend, that is, in a colour equal
        // to neither red nor blue.
        bool between = false;
        for (int frame = 0; frame < 60 * 30; ++frame) {
            harness.Step();
            const glm::vec4 colour = title->color;
            // Red and blue both have a green channel of 0, and so does any blend of them. In the
            // list of three, any green would therefore mean that the last entry had been picked.
            EXPECT_EQ(colour.g, 0.0f) << "the last colour is never a target";
            between = between || (colour != red && colour != blue);
        }
        EXPECT_EQ(between, c.drifts);
        // With two entries red is the only possible pick, so the title has nothing to drift to and
        // must still be red after 1800 frames.
        if (!c.drifts) {
            EXPECT_EQ(title->color, red);
        }
    }
}

TEST(AmbientEffects, TheFrameRateTextTurnsTransparent) {
    support::SceneHarness harness;
    engine::Text *first = nullptr, *second = nullptr;
    harness.Build([&](engine::World& world) {
        auto& canvas = world.CreateObject("Canvas");
        first = &world.CreateObject("fps", &canvas).AddComponent<engine::Text>();
        second = &world.CreateObject("levelName", &canvas).AddComponent<engine::Text>();
        // The component sits on an object of its own, outside the canvas, and still reaches the
        // text there. No step follows the build, so the text must already be transparent when
        // Build returns.
        world.CreateObject("Counter").AddComponent<game::HiddenFpsText>();
    });
    EXPECT_EQ(first->color.a, 0.0f);
    // The second text under the same canvas keeps its opaque white, which shows that the hiding
    // does not spread to other texts.
    EXPECT_EQ(second->color, glm::vec4(1.0f));
}

} // namespace
