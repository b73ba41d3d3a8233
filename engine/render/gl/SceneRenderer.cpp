#include "engine/render/gl/SceneRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/gl/Screenshot.h"

namespace engine {

SceneRenderer::SceneRenderer(World& world, GlSurface& surface, GlRenderer& renderer, Screen& screen,
                             const MeshRegistry& meshes)
    : world_(world), surface_(surface), renderer_(renderer), screen_(screen), library_(renderer, meshes) {
    // Registered in the body, after the members are built, so the world never holds a system whose
    // members do not exist yet.
    world_.AddSystem(*this);
}

SceneRenderer::~SceneRenderer() {
    // Without this the world would keep a reference to a destroyed system.
    world_.RemoveSystem(*this);
}

void SceneRenderer::RenderPhase(World& world) {
    // The world is laid out for the drawable as it is now, which a window's resize changes.
    glm::ivec2 size = surface_.DrawableSize();
    if (size.x > 0 && size.y > 0) screen_ = Screen{size.x, size.y};
    const RenderFrame& frame = collector_.Collect(world);
    const RenderTarget target = surface_.Target();
    damage_.Compare(frame, target.size, renderer_);
    change_.SetMotionPeriod(damage_.InPlace() ? FrameChange::kAmbientPeriod : FrameChange::kMotionPeriod);
    // Asked first, so that it always knows the picture on screen and when the player last acted.
    const bool changed = !onlyChanges_ || change_.ShouldDraw(frame, surface_.DrawableSize(), world.Time(),
                                                             playerActs_ && playerActs_());
    if (!changed && !redraw_ && screenshotPath_.empty()) return;
    damage_.Keep(frame);
    // In parts only at rest: while the player acts, whole frames go through the swap, which keeps
    // pace with the display.
    const bool inParts =
        onlyChanges_ && !change_.Lively() && surface_.PresentsParts() && screenshotPath_.empty();
    const bool whole = redraw_ || !inParts || !surface_.KeepsPicture() || damage_.Whole();
    redraw_ = false;
    // What changed lies off screen.
    if (!whole && damage_.Rects().empty()) return;
    const ScreenRect all{0, 0, target.size.x, target.size.y};
    const bool drawnWhole =
        renderer_.Render(frame, target, whole ? std::span<const ScreenRect>() : damage_.Rects());
    const std::span<const ScreenRect> parts =
        drawnWhole ? std::span<const ScreenRect>(&all, 1) : damage_.Rects();
    ++framesDrawn_;
    wholeFramesDrawn_ += drawnWhole ? 1 : 0;
    for (const ScreenRect& part : parts)
        pixelsShown_ += part.Area();
    if (!screenshotPath_.empty()) {
        std::string error;
        screenshotFailed_ = !SaveScreenshot(surface_.Target(), screenshotPath_, error);
        if (screenshotFailed_)
            Log::Write("could not write the screenshot \"", screenshotPath_, "\": ", error);
        screenshotPath_.clear();
    }
    if (inParts)
        surface_.PresentParts(parts);
    else
        surface_.Present();
}

} // namespace engine
