#pragma once
// Draws the world each frame: it walks the active objects, turns cameras, lights, mesh, line and
// sprite renderers, particles and UI widgets into one draw list, and hands it to the GL renderer.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/render/FrameChange.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlSurface.h"
#include "engine/render/gl/MeshLibrary.h"

namespace engine {

class SceneObject;

class SceneRenderer : public FrameSystem {
public:
    // The mesh registry must outlive the renderer.
    SceneRenderer(World& world, GlSurface& surface, GlRenderer& renderer, Screen& screen,
                  const MeshRegistry& meshes);
    ~SceneRenderer() override;

    void RenderPhase(World& world) override;
    // Fills the draw list from the world without drawing it (what RenderPhase draws).
    void Collect(World& world);
    // The next drawn frame is also written to this PNG file, before it is shown.
    void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    bool ScreenshotFailed() const { return screenshotFailed_; }
    // Draws a frame only when it shows something new (FrameChange), for a surface that keeps
    // showing the last picture; off, every frame is drawn. `playerActs` says whether the player
    // touches or moves the pointer this frame (input lies above the renderer).
    void DrawOnlyChanges(bool on, std::function<bool()> playerActs) {
        onlyChanges_ = on;
        playerActs_ = std::move(playerActs);
    }
    // How many frames were drawn and shown.
    long FramesDrawn() const { return framesDrawn_; }

private:
    void CollectObject(SceneObject& object);
    void CollectCanvas(SceneObject& canvas);
    void CollectWidget(SceneObject& object);
    void AddFocusRing(UiRect rect, float scale);

    World& world_;
    GlSurface& surface_;
    GlRenderer& renderer_;
    Screen& screen_;
    MeshLibrary library_;
    RenderFrame frame_;
    std::vector<SceneObject*> canvases_;
    bool mainLightSet_ = false;
    std::string screenshotPath_;
    bool screenshotFailed_ = false;
    bool onlyChanges_ = false;
    FrameChange change_;
    long framesDrawn_ = 0;
    std::function<bool()> playerActs_;
};

} // namespace engine
