#include <string>

#include <gtest/gtest.h>

#include "tests/render/DemoBoard.h"
#include "tests/render/RenderFixture.h"

namespace {

// A full board of some 300 pieces must draw in a handful of instanced calls; the picture is
// written out for a person to look at.
TEST(DemoBoardTest, FullBoardBatchesIntoFewDrawCalls) {
    render_test::OffscreenGl gl;
    gl.Open(1280, 720);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const render_test::DemoAssets assets(*gl.renderer);
    engine::RenderFrame frame;
    render_test::BuildDemoBoard(frame, assets, 1.3f, {1280, 720});
    ASSERT_GE(frame.meshes().size(), 270u);

    gl.renderer->Render(frame, gl.window->Target());
    EXPECT_EQ(gl.renderer->stats().meshInstances, static_cast<int>(frame.meshes().size()));
    // One call per mesh kind, plus background, sprites, lines, particles and the UI batches.
    EXPECT_LE(gl.renderer->stats().drawCalls, 25);
    const std::string path = ::testing::TempDir() + "prism_demo_board.png";
    std::string error;
    EXPECT_TRUE(engine::SaveScreenshot(gl.window->Target(), path, error)) << error;
}

} // namespace
