// A frame drawn in parts over the frame before it must show exactly what drawing it whole shows:
// each case draws one frame whole, then the next only where FrameDamage finds it changed, and
// compares that byte for byte with a fresh renderer's picture of the second frame, in the window's
// own framebuffer and in one of ours.
#include <cstring>
#include <functional>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/FrameDamage.h"
#include "tests/render/DemoBoard.h"
#include "tests/render/RenderFixture.h"

namespace {

using namespace engine;

// Used for the window, the board's layout and the damage comparison alike; the rectangles only
// match the pixels if all three agree.
constexpr glm::ivec2 kSize{320, 240};

// Window draws to framebuffer 0, Framebuffer to the target the test window provides.
enum class Into { Window, Framebuffer };

// What each case adds to the board before and after.
using Extra = std::function<void(RenderFrame&, const render_test::DemoAssets&)>;

// Both extras are added to an identical board, so the extra is all that differs between the two
// frames.
struct Case {
    const char* name;
    Extra before, after;
    bool whole; // the change reaches all of the screen
};

void Block(RenderFrame& frame, const render_test::DemoAssets& a, glm::vec3 at) {
    MeshItem block;
    block.mesh = a.blocks[1];
    block.model = render_test::Place(at, 0.3f, glm::vec3(0.86f));
    block.material.baseColor = glm::vec4(0.5f, 0.2f, 0.2f, 1.0f);
    block.material.edgeEmission = glm::vec3(1.0f, 0.3f, 0.2f);
    frame.AddMesh(block);
}

// A mesh of few points, which is bounded by its points rather than its box.
void Cone(RenderFrame& frame, const render_test::DemoAssets& a, float turn) {
    MeshItem cone;
    cone.mesh = a.cone;
    cone.model =
        glm::rotate(render_test::Place({2.0f, 1.2f, 34.0f}, turn, glm::vec3(2.0f)), 0.6f, glm::vec3(1, 0, 0));
    cone.material.baseColor = glm::vec4(0.3f, 0.8f, 0.4f, 1.0f);
    cone.material.edgeEmission = glm::vec3(0.4f, 1.0f, 0.5f);
    frame.AddMesh(cone);
}

// Twelve points on a circle of radius 0.3, 2.4 radians apart. The time only turns the circle:
// going from 0 to 0.2 turns it by 0.6 radians. Every second spark has a core, so both kinds are
// drawn.
void Sparks(RenderFrame& frame, float time) {
    ParticlePoint sparks[12];
    for (int s = 0; s < 12; ++s) {
        const float angle = static_cast<float>(s) * 2.4f + time * 3.0f;
        sparks[s].position = glm::vec3(1.0f + 0.3f * std::cos(angle), 0.8f + 0.3f * std::sin(angle), 35.0f);
        sparks[s].size = 1.0f;
        sparks[s].color = glm::vec4(1.0f, 0.8f, 0.3f, 0.8f);
        sparks[s].core = s % 2 == 0 ? 1.0f : 0.0f;
    }
    frame.AddParticles(sparks);
}

// The turn is applied after the placement in the matrix product, so the sprite spins about its own
// centre and stays where it is. The in-place test below relies on this.
void Indicator(RenderFrame& frame, const render_test::DemoAssets& a, float turn) {
    SpriteItem sprite;
    sprite.model = glm::rotate(render_test::Place({-2.0f, 1.0f, 33.0f}, 0.0f, glm::vec3(0.8f)), turn,
                               glm::vec3(0, 0, 1));
    sprite.texture = a.dashedRing;
    sprite.additive = true;
    frame.AddSprite(sprite);
}

void Beam(RenderFrame& frame, const render_test::DemoAssets& a) {
    LineItem beam;
    beam.from = {-3.0f, 0.7f, 32.0f};
    beam.to = {-3.0f, 0.7f, 38.0f};
    beam.width = 0.3f;
    beam.color = glm::vec4(0.3f, 0.6f, 1.0f, 1.0f);
    beam.texture = a.flow;
    frame.AddLine(beam);
}

// The rect is fixed, so a new text changes the ink but not the box it is laid out in.
void Label(RenderFrame& frame, const char* text) {
    frame.AddText(text, {20, 20, 80, 30}, 22, glm::vec4(1.0f), TextAlign::Start, TextAlign::Center, false);
}

// Stands for the plain board, for cases where something appears or goes away.
void Nothing(RenderFrame&, const render_test::DemoAssets&) {}

const Case kCases[] = {
    {"a block moves",
     [](RenderFrame& f, auto& a) {
         Block(f, a, {1.0f, 0.5f, 36.0f});
     },
     [](RenderFrame& f, auto& a) {
         Block(f, a, {1.4f, 0.5f, 36.2f});
     },
     false},
    {"a cone turns", [](RenderFrame& f, auto& a) { Cone(f, a, 0.0f); },
     [](RenderFrame& f, auto& a) { Cone(f, a, 0.5f); }, false},
    {"sparks fly on", [](RenderFrame& f, auto&) { Sparks(f, 0.0f); },
     [](RenderFrame& f, auto&) { Sparks(f, 0.2f); }, false},
    {"an indicator turns", [](RenderFrame& f, auto& a) { Indicator(f, a, 0.0f); },
     [](RenderFrame& f, auto& a) { Indicator(f, a, 0.4f); }, false},
    {"an indicator goes", [](RenderFrame& f, auto& a) { Indicator(f, a, 0.0f); }, Nothing, false},
    {"a beam appears", Nothing, [](RenderFrame& f, auto& a) { Beam(f, a); }, false},
    {"a label changes", [](RenderFrame& f, auto&) { Label(f, "Moves 12"); },
     [](RenderFrame& f, auto&) { Label(f, "Moves 13"); }, false},
    {"blocks move all over the board",
     [](RenderFrame& f, auto& a) {
         // Six blocks at x from -5 to 5, in rows at z 31, 33 and 35. The second frame only lifts
         // them from 0.5 to 0.8, which gives many small changes far apart that still must not
         // count as a change of the whole screen.
         for (int i = 0; i < 6; ++i)
             Block(f, a, {-5.0f + 2.0f * i, 0.5f, 31.0f + 2.0f * (i % 3)});
     },
     [](RenderFrame& f, auto& a) {
         for (int i = 0; i < 6; ++i)
             Block(f, a, {-5.0f + 2.0f * i, 0.8f, 31.0f + 2.0f * (i % 3)});
     },
     false},
    {"the view turns", Nothing,
     [](RenderFrame& f, auto&) {
         // The camera is copied, turned by 0.05 radians and set again; everything drawn through it
         // shifts, so no partial redraw is expected.
         ViewCamera camera = f.camera();
         camera.view = glm::rotate(camera.view, 0.05f, glm::vec3(0, 1, 0));
         f.SetCamera(camera);
     },
     true},
};

class FrameDamageTest : public ::testing::TestWithParam<Into> {
protected:
    void SetUp() override {
        gl_.Open(kSize.x, kSize.y);
        // A fatal failure inside Open only leaves Open, so it has to be checked here before the
        // renderer is used.
        if (HasFatalFailure()) return;
        assets_ = std::make_unique<render_test::DemoAssets>(*gl_.renderer);
        target_ = GetParam() == Into::Window ? RenderTarget{0, kSize} : gl_.window->Target();
    }

    // The board is built with the same arguments each time, so two calls differ only by their
    // extra.
    RenderFrame Board(const Extra& extra) {
        RenderFrame frame;
        render_test::BuildDemoBoard(frame, *assets_, 0.0f, kSize, 11);
        extra(frame, *assets_);
        return frame;
    }

    // The fresh renderer holds nothing from earlier frames, so its picture cannot inherit a
    // mistake from partial drawing. The frame carries mesh and texture ids handed out by the other
    // renderer, so the same assets are created here again for those ids to have something to refer
    // to. It draws over target_, so whatever was there must be read beforehand.
    Bitmap DrawnWhole(const RenderFrame& frame) {
        GlRenderer fresh(gl_.window->api());
        const render_test::DemoAssets assets(fresh);
        (void)assets;
        fresh.Render(frame, target_);
        return ReadPixels(target_);
    }

    render_test::OffscreenGl gl_;
    // Declared after gl_ and so destroyed before it, while the renderer the assets were made with
    // still exists.
    std::unique_ptr<render_test::DemoAssets> assets_;
    RenderTarget target_;
};

TEST_P(FrameDamageTest, FrameDrawnInPartsLooksAsDrawnWhole) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const RenderFrame before = Board(c.before), after = Board(c.after);
        GlRenderer& renderer = *gl_.renderer;
        // New for each case, so no frame kept from the case before is compared; the renderer
        // itself is carried on.
        FrameDamage damage;
        // Twice, so that the still layer holds the board when the change comes.
        for (int i = 0; i < 2; ++i) {
            // Compare looks at the frame kept last, and Keep then makes this one the frame to
            // compare with next. Rendering without rectangles draws the whole target.
            damage.Compare(before, kSize, renderer);
            damage.Keep(before);
            renderer.Render(before, target_);
        }
        // The same frame again: no rectangles alone is not enough, as the whole-screen answer must
        // be ruled out too.
        damage.Compare(before, kSize, renderer);
        EXPECT_FALSE(damage.Whole());
        EXPECT_TRUE(damage.Rects().empty()) << "nothing changed";

        // There was no Keep since the last Compare, so this still measures against the first
        // frame, which is also what the target shows.
        damage.Compare(after, kSize, renderer);
        ASSERT_EQ(damage.Whole(), c.whole);
        // With the whole screen changed there are no parts to check, so the pixel comparison is
        // skipped.
        if (c.whole) continue;
        ASSERT_FALSE(damage.Rects().empty());
        EXPECT_LE(damage.Rects().size(), static_cast<std::size_t>(FrameDamage::kMostRects));
        long area = 0;
        for (const ScreenRect& part : damage.Rects())
            area += part.Area();
        // Half of 320 x 240 is 38400 pixels. Without this limit, rectangles covering everything
        // would pass the pixel comparison and save no work.
        EXPECT_LT(area, kSize.x * kSize.y / 2) << "a small change redraws a small part";
        // Only the given rectangles are redrawn; the pixels outside them are still those of the
        // first frame.
        renderer.Render(after, target_, damage.Rects());
        // The order matters: the partial picture is read first, because DrawnWhole draws into the
        // same target.
        const Bitmap parts = ReadPixels(target_), whole = DrawnWhole(after);
        ASSERT_EQ(parts.pixels.size(), whole.pixels.size());
        int differing = 0;
        // Four bytes make a pixel, so this counts differing pixels, not bytes; one unequal byte is
        // enough.
        for (std::size_t i = 0; i < parts.pixels.size(); i += 4)
            differing += std::memcmp(&parts.pixels[i], &whole.pixels[i], 4) != 0 ? 1 : 0;
        EXPECT_EQ(differing, 0) << "pixels differ from the frame drawn whole";
    }
}

// A spinning indicator changes the same pixels frame after frame; a block flying over the board
// changes new ones each frame. Only the first is motion in place, which may be drawn less often.
TEST_P(FrameDamageTest, MotionInPlaceIsToldFromMotionAcross) {
    // Feeds four successive frames to a new FrameDamage and tells whether the motion counted as in
    // place in both of the last two. Nothing is rendered, since the answer comes from comparing
    // frames.
    const auto inPlace = [&](const std::function<void(RenderFrame&, float)>& at) {
        FrameDamage damage;
        bool every = true;
        for (int step = 0; step < 4; ++step) {
            const RenderFrame frame = Board([&](RenderFrame& f, auto&) { at(f, static_cast<float>(step)); });
            damage.Compare(frame, kSize, *gl_.renderer);
            // Step 0 has no frame before it and step 1 only one, so there is no run of changes to
            // judge until step 2.
            if (step >= 2) every = every && damage.InPlace();
            damage.Keep(frame);
        }
        return every;
    };
    EXPECT_TRUE(inPlace([&](RenderFrame& f, float step) { Indicator(f, *assets_, 0.3f * step); }));
    // The block goes from x -5 through -2.5 and 0 to 2.5, so each step reaches new pixels.
    EXPECT_FALSE(inPlace([&](RenderFrame& f, float step) {
        Block(f, *assets_, {-5.0f + 2.5f * step, 0.5f, 34.0f});
    }));
}

// Runs every test above once for each target, with the target's name at the end of the test name.
INSTANTIATE_TEST_SUITE_P(Targets, FrameDamageTest, ::testing::Values(Into::Window, Into::Framebuffer),
                         [](const ::testing::TestParamInfo<Into>& info) {
                             return info.param == Into::Window ? "Window" : "Framebuffer";
                         });

} // namespace
