#include "engine/render/gl/SceneRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/gl/Screenshot.h"

namespace engine {

SceneRenderer::SceneRenderer(World& world, GlSurface& surface, GlRenderer& renderer, Screen& screen,
                             const MeshRegistry& meshes)
    : world_(world), surface_(surface), renderer_(renderer), screen_(screen), library_(renderer, meshes) {
    world_.AddSystem(*this);
}

SceneRenderer::~SceneRenderer() {
    world_.RemoveSystem(*this);
}

void SceneRenderer::RenderPhase(World& world) {
    // The world is laid out for the drawable as it is now, which a window's resize changes.
    glm::ivec2 size = surface_.DrawableSize();
    if (size.x > 0 && size.y > 0) screen_ = Screen{size.x, size.y};
    const RenderFrame& frame = collector_.Collect(world);
    // Asked first, so that it always knows the picture on screen and when the player last acted.
    const bool changed = !onlyChanges_ || change_.ShouldDraw(frame, surface_.DrawableSize(), world.Time(),
                                                             playerActs_ && playerActs_());
    if (!changed && !redraw_ && screenshotPath_.empty()) return;
    redraw_ = false;
    ++framesDrawn_;
    renderer_.Render(frame, surface_.Target());
    if (!screenshotPath_.empty()) {
        std::string error;
        screenshotFailed_ = !SaveScreenshot(surface_.Target(), screenshotPath_, error);
        if (screenshotFailed_)
            Log::Write("could not write the screenshot \"", screenshotPath_, "\": ", error);
        screenshotPath_.clear();
    }
    surface_.Present();
}

} // namespace engine
