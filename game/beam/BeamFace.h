#pragma once
// One face with a hole of a relay block or portal, everything a lighting reads of it side by
// side: where its beam starts, the line that draws it and the sparks shown where it stops (all
// taken from the authored lists at creation), the name of its hole (the travel word of the beams
// it takes in) and the direction of the beam it sends. The words are measured where the piece
// stands and renamed when it turns; they live only here.
#include "engine/core/Handle.h"
#include "engine/core/Name.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"

namespace game {

struct BeamFace {
    engine::Handle<engine::SceneObject> launch; // position: where the beam starts; forward: its way
    engine::Handle<engine::LineRenderer> line;
    engine::Handle<engine::SceneObject> spark;
    engine::Name hole;   // empty while not measured, or for a point that lies off on no single axis
    engine::Name output; // the opposite of `hole`
};

} // namespace game
