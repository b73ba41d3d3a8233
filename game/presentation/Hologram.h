#pragma once
// A hologram: its object turns slowly about its own up axis, vanishes for single frames now and
// then, and its material's "_ClipPower" climbs from a random start to a random end at a random
// speed, then jumps to a new start, so a clip band keeps sweeping over the mesh.
#include <string_view>

#include "engine/render/MeshRenderer.h"

namespace game {

class Hologram : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Hologram";
    static constexpr std::string_view kClipProperty = "_ClipPower";
    static constexpr float kLowest = 100.0f;
    static constexpr float kHighest = 190.0f;

    float clip = 0.0f;    // the value written last
    float clipEnd = 0.0f; // where this sweep restarts
    float sweepSpeed = 1.0f;
    float turn = 0.0f; // degrees per frame
    engine::Handle<engine::MeshRenderer> renderer;

    static void Describe(engine::TypeBuilder<Hologram>&) {}

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    void NewSweep();
};

} // namespace game
