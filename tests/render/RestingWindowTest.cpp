#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Application.h"
#include "app/Identity.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerActivity.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "game/beam/BeamRelay.h"
#include "game/world/PieceCatalogue.h"
#include "game/world/StoreKeys.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Pixels that differ at all between two pictures of the same size.
int Differing(const engine::Bitmap& a, const engine::Bitmap& b) {
    int count = 0;
    for (std::size_t i = 0; i + 3 < a.pixels.size(); i += 4)
        count += a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] ||
                 a.pixels[i + 2] != b.pixels[i + 2];
    return count;
}

// Level 1 with its effects off, in a window, once it stands ready. At rest only small things move
// in place (the emitter's decoration, which spins for as long as the level lives, the ring around
// the block to move and the card's little demonstration), so frames are drawn at most at the rate
// such motion needs, not the display's, and only their parts that changed are drawn and shown;
// what the window shows is then exactly what drawing the same frame whole shows; picking the relay
// block up is drawn whole in the frame that does it.
TEST(WholeGameRestingWindow, DrawsOnlyChangesAndAPickUpAtOnce) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    render_test::KeepGlDriverLoaded();
    TempFolder data;
    {
        engine::KeyValueStore store(
            std::make_unique<engine::SqliteStore>(engine::StoreFile(data.Path()), app::kStoreMark));
        store.SetInt(game::key::ConsentAnswered, 1);
        store.SetString(game::key::Effects, game::stored::No);
        ASSERT_TRUE(store.Save());
    }
    app::Options options;
    options.scene = "1";
    options.frames = 100000; // the fixed clock of 60 frames a second
    options.dataDir = data.Path().string();
    engine::ScriptedPointer pointer; // outlives the run that reads it
    app::Application run(options);
    run.onStart = [&](engine::World&, engine::InputSystem& input) { input.SetSource(&pointer); };
    ASSERT_TRUE(run.Start());
    engine::World& world = run.GetWorld();
    for (int frame = 0; frame < 600 && world.Store().GetString(game::key::Ready) != game::stored::Yes;
         ++frame)
        ASSERT_TRUE(run.Frame());
    // The last of the entrance settles, and the still layer takes in what came to rest.
    for (int frame = 0; frame < 180; ++frame)
        ASSERT_TRUE(run.Frame());
    engine::SceneRenderer* renderer = run.Renderer();
    ASSERT_NE(renderer, nullptr);

    const long before = renderer->FramesDrawn(), wholeBefore = renderer->WholeFramesDrawn();
    const long long pixelsBefore = renderer->PixelsShown();
    for (int frame = 0; frame < 120; ++frame)
        ASSERT_TRUE(run.Frame());
    const long atRest = renderer->FramesDrawn() - before;
    EXPECT_LE(atRest, 31) << "two seconds at rest draw no more than motion in place needs";
    ASSERT_GT(atRest, 0) << "the decoration's spin is still shown";
    EXPECT_EQ(renderer->WholeFramesDrawn() - wholeBefore, 0) << "at rest no frame is drawn whole";
    const glm::ivec2 size = run.Window()->DrawableSize();
    EXPECT_LT((renderer->PixelsShown() - pixelsBefore) / atRest, size.x * size.y / 20)
        << "a frame at rest draws and shows only the few pixels that move";

    // The frame just drawn in parts against the same frame drawn whole: the world has not moved on.
    for (const long drawn = renderer->FramesDrawn(); renderer->FramesDrawn() == drawn;)
        ASSERT_TRUE(run.Frame());
    const engine::Bitmap shown = engine::ReadPixels(run.Window()->Target());
    renderer->DrawOnlyChanges(false, {});
    renderer->RenderPhase(world);
    const engine::Bitmap full = engine::ReadPixels(run.Window()->Target());
    ASSERT_EQ(shown.pixels.size(), full.pixels.size());
    EXPECT_EQ(Differing(shown, full), 0);

    engine::PointerActivity activity;
    renderer->DrawOnlyChanges(
        true, [&] { return activity.Acts(world.GetService<engine::InputSystem>()->GetPointer()); });
    game::BeamRelay* block = nullptr;
    world.ForEachObject([&](engine::SceneObject& object) {
        if (auto* relay = object.GetComponent<game::BeamRelay>(); relay && !block) block = relay;
    });
    ASSERT_NE(block, nullptr);
    const engine::Camera* camera = engine::Camera::Main(world);
    const auto* screen = world.GetService<engine::Screen>();
    ASSERT_TRUE(camera && screen);
    const glm::vec3 over = block->Owner().Position() + glm::vec3(0.0f, game::kPieceHeight, 0.0f);
    pointer.PressOver(*camera, *screen, over);
    pointer.MoveOver(*camera, *screen, over + glm::vec3(0.0f, 0.0f, 0.3f));
    const long beforePick = renderer->FramesDrawn(), wholeBeforePick = renderer->WholeFramesDrawn();
    ASSERT_TRUE(run.Frame());
    ASSERT_TRUE(run.Frame());
    EXPECT_EQ(renderer->FramesDrawn() - beforePick, 2) << "the pick-up and the carry are drawn at once";
    EXPECT_EQ(renderer->WholeFramesDrawn() - wholeBeforePick, 2) << "and whole, as the player acts";
    EXPECT_EQ(run.Finish(), 0);
}

} // namespace
