#pragma once
// One outgoing beam of a sender: cast from its launch point, draw the line to what it strikes,
// and hand the beam to the receiver it strikes (BeamReceiver) if that has the sender's colour, or
// stop it there with sparks. Emitters and lit pieces hand the beam on by slightly different rules (Handing).
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Name.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/LineRenderer.h"

namespace game {

// Who sends the beam. They differ in how a lit receiver is treated: an emitter re-lights a relay
// block every frame (ending its pending lightings only once it has gone out) and leaves a portal
// to refuse on its own; a relay block or portal leaves a receiver that is already lit alone.
enum class Handing { FromEmitter, FromLitPiece };

struct OutgoingBeam {
    engine::SceneObject* launch = nullptr; // position: where the beam starts; forward: its way
    engine::LineRenderer* line = nullptr;
    engine::SceneObject* spark = nullptr; // shown where the beam stops, handed on with the beam
    engine::Name direction;               // the beam's travel direction word
    std::string_view colour;              // the sender's colour word
    // A portal's own main end, which its exit beams must not feed.
    const engine::SceneObject* ownMainEnd = nullptr;
};

// What the latest cast struck, kept between frames by handles.
struct BeamHit {
    engine::Handle<engine::SceneObject> object;
    glm::vec3 point{0.0f};
};

// Casts and dispatches one beam. A beam that leaves the board changes nothing and returns nothing.
std::optional<BeamHit> CastAndDispatch(engine::World& world, const OutgoingBeam& beam, Handing handing);

// Sparks are shown and hidden by their active flag; with effects off they stay hidden.
void ShowSpark(engine::SceneObject* spark);
void HideSpark(engine::SceneObject* spark);
// Sets a spark down where its beam stops.
void MoveSpark(engine::SceneObject* spark, glm::vec3 point);

} // namespace game
