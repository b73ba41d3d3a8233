#pragma once
// A beam emitter: every frame it casts one beam of its colour from its launch point, draws it to
// the first thing it strikes and hands it on. It starts 0.1 s after it is first enabled.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/LineRenderer.h"
#include "game/beam/BeamCast.h"

namespace game {

class Emitter : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Emitter";

    bool isReady = false; // first, on the engine's first cache line, which every step reads
    engine::Handle<engine::SceneObject> launchPoint; // position: origin; forward: the beam's way
    engine::Handle<engine::LineRenderer> beamLine;   // the line on the emitter itself
    engine::Name beamDirection;
    std::string colour;
    engine::Handle<engine::SceneObject> sparks;
    BeamHit hit; // the latest cast's result

    static void Describe(engine::TypeBuilder<Emitter>& type) {
        type.Field("launchPoint", &Emitter::launchPoint)
            .Field("colour", &Emitter::colour)
            .Field("sparks", &Emitter::sparks);
    }

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    engine::Routine Initialise();
};

} // namespace game
