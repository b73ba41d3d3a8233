// The still layer must never show anything but what drawing the whole frame shows: each picture
// drawn with it is compared byte for byte with a fresh renderer's picture of the same frame, into
// the window's own framebuffer (kept top row first, so the layer is drawn upside down) and into
// a framebuffer of ours.
#include <cstring>
#include <memory>
#include <span>

#include <gtest/gtest.h>

#include "tests/render/DemoBoard.h"
#include "tests/render/RenderFixture.h"

namespace {

using namespace engine;

constexpr glm::ivec2 kSize{320, 240};

enum class Into { Window, Framebuffer };

class StillLayerTest : public ::testing::TestWithParam<Into> {
protected:
    void SetUp() override {
        gl_.Open(kSize.x, kSize.y);
        if (HasFatalFailure()) {
            return;
        }
        assets_ = std::make_unique<render_test::DemoAssets>(*gl_.renderer);
        target_ = GetParam() == Into::Window ? RenderTarget{0, kSize} : gl_.window->Target();
    }

    Bitmap Draw(GlRenderer& renderer, const RenderFrame& frame) {
        renderer.Render(frame, target_);
        return ReadPixels(target_);
    }

    // What a renderer that has seen no frame before draws: the whole frame, no layer.
    Bitmap DrawnWhole(const RenderFrame& frame) {
        GlRenderer fresh(gl_.window->api());
        const render_test::DemoAssets assets(fresh);
        (void)assets;
        Bitmap picture = Draw(fresh, frame);
        EXPECT_EQ(fresh.stats().heldMeshes, 0);
        return picture;
    }

    RenderFrame Board(float time) {
        RenderFrame frame;
        render_test::BuildDemoBoard(frame, *assets_, time, kSize, 11);
        return frame;
    }

    // The view and lights of `from` with only `meshes` in it.
    static RenderFrame Only(const RenderFrame& from, std::span<const MeshItem> meshes) {
        RenderFrame frame;
        frame.SetCamera(from.camera());
        frame.SetMainLight(from.lightDirection(), from.lightColor(), from.ambient());
        frame.SetClearColor(from.clearColor());
        frame.SetFogDensity(from.fogDensity());
        for (const PointLight& light : from.pointLights()) {
            frame.AddPointLight(light);
        }
        for (const MeshItem& item : meshes) {
            frame.AddMesh(item);
        }
        return frame;
    }

    static ::testing::AssertionResult Same(const Bitmap& a, const Bitmap& b) {
        int differing = 0;
        size_t first = 0;
        for (size_t i = a.pixels.size(); i >= 4; i -= 4) {
            if (std::memcmp(&a.pixels[i - 4], &b.pixels[i - 4], 4) != 0) {
                ++differing;
                first = i / 4 - 1;
            }
        }
        if (differing == 0) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << differing << " pixels differ, the first at column "
                                             << first % kSize.x << ", row " << first / kSize.x;
    }

    render_test::OffscreenGl gl_;
    std::unique_ptr<render_test::DemoAssets> assets_;
    RenderTarget target_;
};

TEST_P(StillLayerTest, BoardAtRestIsCopiedFromTheLayerAndLooksAsDrawnWhole) {
    const RenderFrame frame = Board(0.0f);
    const Bitmap whole = DrawnWhole(frame);
    GlRenderer& renderer = *gl_.renderer;
    const int meshes = static_cast<int>(frame.meshes().size());

    EXPECT_TRUE(Same(Draw(renderer, frame), whole)) << "first frame";
    EXPECT_EQ(renderer.stats().heldMeshes, 0) << "nothing has held still yet";
    EXPECT_TRUE(Same(Draw(renderer, frame), whole)) << "frame that draws the layer";
    EXPECT_TRUE(renderer.stats().layerRebuilt);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Same(Draw(renderer, frame), whole)) << "copied frame " << i;
        EXPECT_FALSE(renderer.stats().layerRebuilt);
        // Every solid mesh: the one dissolving block is solid too.
        EXPECT_EQ(renderer.stats().heldMeshes, meshes);
    }
}

// A changed mesh (the dissolving block), a removed one and a turned camera must each show at once.
TEST_P(StillLayerTest, ChangedRemovedOrTurnedShowsAtOnce) {
    GlRenderer& renderer = *gl_.renderer;
    const RenderFrame rest = Board(0.0f);
    for (int i = 0; i < 3; ++i) {
        Draw(renderer, rest);
    }
    ASSERT_GT(renderer.stats().heldMeshes, 0);

    const RenderFrame changed = Board(0.7f);
    EXPECT_TRUE(Same(Draw(renderer, changed), DrawnWhole(changed))) << "changed";
    EXPECT_EQ(renderer.stats().heldMeshes, static_cast<int>(changed.meshes().size()) - 1)
        << "all but the dissolving block, which has just changed";
    EXPECT_TRUE(Same(Draw(renderer, changed), DrawnWhole(changed))) << "changed, next frame";

    const RenderFrame removed = Only(changed, changed.meshes().first(changed.meshes().size() - 1));
    EXPECT_TRUE(Same(Draw(renderer, removed), DrawnWhole(removed))) << "removed";

    RenderFrame turned = removed;
    ViewCamera camera = turned.camera();
    camera.view = glm::rotate(camera.view, 0.05f, glm::vec3(0, 1, 0));
    turned.SetCamera(camera);
    EXPECT_TRUE(Same(Draw(renderer, turned), DrawnWhole(turned))) << "turned";
    EXPECT_EQ(renderer.stats().heldMeshes, 0) << "a new view starts without the layer";
}

// A block that has stopped after moving is taken into the layer within a second.
TEST_P(StillLayerTest, MeshThatStopsMovingIsTakenIn) {
    GlRenderer& renderer = *gl_.renderer;
    const RenderFrame board = Board(0.0f);
    const auto items = board.meshes();
    RenderFrame frame;
    const auto withBlockAt = [&](float x) {
        frame = Only(board, items);
        MeshItem moving = items.back();
        moving.model[3].x += x;
        frame.AddMesh(moving);
    };
    for (int i = 0; i < 5; ++i) {
        withBlockAt(0.1f * static_cast<float>(i));
        Draw(renderer, frame);
    }
    const int held = renderer.stats().heldMeshes;
    EXPECT_EQ(held, static_cast<int>(items.size())) << "all but the moving block";
    int frames = 0;
    while (renderer.stats().heldMeshes == held && frames < 60) {
        Draw(renderer, frame);
        ++frames;
    }
    EXPECT_EQ(renderer.stats().heldMeshes, held + 1);
    EXPECT_LT(frames, 60);
    EXPECT_TRUE(Same(Draw(renderer, frame), DrawnWhole(frame)));
}

INSTANTIATE_TEST_SUITE_P(Targets, StillLayerTest, ::testing::Values(Into::Window, Into::Framebuffer),
                         [](const ::testing::TestParamInfo<Into>& info) {
                             return info.param == Into::Window ? "Window" : "Framebuffer";
                         });

} // namespace
