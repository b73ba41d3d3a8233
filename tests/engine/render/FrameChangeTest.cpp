#include <gtest/gtest.h>

#include "engine/render/FrameChange.h"

namespace {

using engine::FrameChange;
using engine::RenderFrame;

// A board of one mesh, one beam and one sprite under a label.
void Board(RenderFrame& frame, float beamOffset = 0.0f, const char* label = "Level 1") {
    frame.Clear();
    frame.AddMesh(engine::MeshItem{});
    frame.AddLine(
        engine::LineItem{{0, 0, 0}, {1, 0, 0}, 0.05f, glm::vec4(1.0f), 0, {beamOffset, 0.0f}, 1.0f});
    frame.AddSprite(engine::SpriteItem{});
    frame.AddText(label, {0, 0, 100, 20}, 16.0f, glm::vec4(1.0f));
}

// What is drawn is what shows differently: a frame like the one on screen never, a change at once
// while the player acts, and otherwise no sooner than a period after the last frame drawn.
TEST(FrameChange, DrawsOnlyWhatChangedAtOnceWhileThePlayerActs) {
    const glm::ivec2 size(800, 600);
    const struct {
        const char* change;
        void (*make)(RenderFrame&);
        glm::ivec2 size;
    } changes[] = {
        {"nothing", [](RenderFrame& f) { Board(f); }, size},
        {"a mesh more",
         [](RenderFrame& f) {
             Board(f);
             engine::MeshItem another;
             another.mesh = 1;
             f.AddMesh(another);
         },
         size},
        {"a label's text", [](RenderFrame& f) { Board(f, 0.0f, "Level 2"); }, size},
        {"the canvas' size", [](RenderFrame& f) { Board(f); }, {600, 800}},
        {"the camera",
         [](RenderFrame& f) {
             Board(f);
             engine::ViewCamera camera;
             camera.position.x = 1.0f;
             f.SetCamera(camera);
         },
         size},
        {"the beam's flow", [](RenderFrame& f) { Board(f, 0.5f); }, size},
        {"a sprite's turn",
         [](RenderFrame& f) {
             Board(f);
             engine::SpriteItem turned;
             turned.model[0][1] = 0.3f;
             f.AddSprite(turned);
         },
         size},
    };
    for (const auto& c : changes)
        for (const bool acting : {false, true}) {
            SCOPED_TRACE(std::string(c.change) + (acting ? ", acting" : ", at rest"));
            const bool changed = std::string(c.change) != "nothing";
            FrameChange change(0.1);
            RenderFrame frame;
            Board(frame);
            EXPECT_TRUE(change.ShouldDraw(frame, size, 0.0, false)); // the first frame is always drawn
            EXPECT_FALSE(change.ShouldDraw(frame, size, 0.02, acting));
            c.make(frame);
            EXPECT_EQ(change.ShouldDraw(frame, c.size, 0.04, acting), changed && acting);
            EXPECT_EQ(change.ShouldDraw(frame, c.size, 0.12, false), changed && !acting);
            EXPECT_FALSE(change.ShouldDraw(frame, c.size, 1.0, false));
        }
}

} // namespace
