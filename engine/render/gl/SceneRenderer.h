#pragma once
// Draws the world each frame: the frame collector turns it into one draw list, and the GL
// renderer draws that list onto the surface.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/FrameSystem.h"
#include "engine/core/Screen.h"
#include "engine/draw/FrameCollector.h"
#include "engine/render/FrameChange.h"
#include "engine/render/FrameDamage.h"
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
    // Draws a frame only when it shows something new (FrameChange), for a surface that keeps
    // showing the last picture, and while the player does not act only the parts that changed
    // (FrameDamage) where the surface can show parts; off, every frame is drawn whole.
    // `playerActs` says whether the player touches or moves the pointer this frame (input lies
    // above the renderer).
    void DrawOnlyChanges(bool on, std::function<bool()> playerActs) {
        onlyChanges_ = on;
        playerActs_ = std::move(playerActs);
    }
    // The next frame is drawn whatever it shows: the surface lost its picture (a window uncovered).
    void RedrawNext() { redraw_ = true; }
    // How many frames were drawn and shown, in part or whole.
    long FramesDrawn() const { return framesDrawn_; }
    // How many of them were drawn and shown whole.
    long WholeFramesDrawn() const { return wholeFramesDrawn_; }
    // The pixels of all frames shown.
    long long PixelsShown() const { return pixelsShown_; }

private:
    World& world_;
    GlSurface& surface_;
    GlRenderer& renderer_;
    Screen& screen_;
    MeshLibrary library_;
    FrameCollector collector_{library_, screen_};
    std::string screenshotPath_;
    bool screenshotFailed_ = false;
    bool onlyChanges_ = false;
    bool redraw_ = false;
    FrameChange change_;
    FrameDamage damage_;
    long framesDrawn_ = 0, wholeFramesDrawn_ = 0;
    long long pixelsShown_ = 0;
    std::function<bool()> playerActs_;
};

} // namespace engine
