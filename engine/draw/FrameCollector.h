#pragma once
// Turns the world into one frame's draw list: it walks the active objects and turns cameras,
// lights, mesh, line and sprite renderers, particles and UI widgets into draw items, whatever
// backend draws them. The list is cleared, not freed, between frames.
#include <cstdint>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/DrawIds.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class MeshRenderer;
class SceneObject;
class World;

class FrameCollector {
public:
    // `ids` and `screen` must outlive the collector; the screen is read at each collection.
    FrameCollector(DrawIds& ids, const Screen& screen) : ids_(ids), screen_(screen) {}

    const RenderFrame& Collect(World& world);

private:
    void MakeIds(World& world);
    void CollectObject(SceneObject& object);
    void CollectMesh(SceneObject& object, const MeshRenderer& renderer);
    void CollectCanvas(SceneObject& canvas);
    void CollectWidget(SceneObject& object);
    void AddFocusRing(UiRect rect, float radius, float scale);

    DrawIds& ids_;
    const Screen& screen_;
    RenderFrame frame_;
    std::vector<SceneObject*> canvases_;
    bool mainLightSet_ = false;
    std::uint64_t scenesSeen_ = ~std::uint64_t{0};
};

} // namespace engine
