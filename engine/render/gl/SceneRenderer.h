#pragma once
// Draws the world each frame: the frame collector turns it into one draw list, and the GL
// renderer draws that list onto the surface.
#include <string>

#include "engine/core/FrameSystem.h"
#include "engine/core/Screen.h"
#include "engine/draw/FrameCollector.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlSurface.h"
#include "engine/render/gl/MeshLibrary.h"

namespace engine {

class SceneRenderer : public FrameSystem {
public:
    // The mesh registry must outlive the renderer.
    SceneRenderer(World& world, GlSurface& surface, GlRenderer& renderer, Screen& screen,
                  const MeshRegistry& meshes);
    ~SceneRenderer() override;

    void RenderPhase(World& world) override;
    // The next drawn frame is also written to this PNG file, before it is shown.
    void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    bool ScreenshotFailed() const { return screenshotFailed_; }

private:
    World& world_;
    GlSurface& surface_;
    GlRenderer& renderer_;
    Screen& screen_;
    MeshLibrary library_;
    FrameCollector collector_{library_, screen_};
    std::string screenshotPath_;
    bool screenshotFailed_ = false;
};

} // namespace engine
