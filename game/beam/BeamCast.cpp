#include "game/beam/BeamCast.h"

#include <cmath>

#include "engine/core/World.h"
#include "game/beam/BeamReceiver.h"
#include "game/world/Effects.h"
#include "game/world/PieceCatalogue.h"

namespace game {

// Sparks sit still while a beam holds; moving them only when they truly move keeps the physics
// mirror from resynchronising every collider for nothing.
// A spark set down at a point reads its place back through its parent's transform in float
// precision, off by a few units in the last place: far from the origin that is more than any
// fixed tolerance, so the tolerance grows with the distance, or such a spark would move every frame.
void MoveSpark(engine::SceneObject* spark, glm::vec3 point) {
    if (!spark) return;
    const glm::vec3 offset = spark->Position() - point;
    const float tolerance = 1e-5f + 1e-6f * (std::fabs(point.x) + std::fabs(point.y) + std::fabs(point.z));
    if (glm::dot(offset, offset) > tolerance * tolerance) spark->SetPosition(point);
}

void ShowSpark(engine::SceneObject* spark) {
    if (spark) spark->SetActive(EffectsOn(spark->GetWorld().Store()));
}

void HideSpark(engine::SceneObject* spark) {
    if (spark) spark->SetActive(false);
}

std::optional<BeamHit> CastAndDispatch(engine::World& world, const OutgoingBeam& beam, Handing handing) {
    engine::PhysicsSystem* physics = world.GetService<engine::PhysicsSystem>();
    if (!physics || !beam.launch) return std::nullopt;
    const glm::vec3 origin = beam.launch->Position();
    const std::optional<engine::RaycastHit> hit = physics->Raycast(origin, beam.launch->Forward());
    if (!hit) return std::nullopt;
    if (beam.line) {
        beam.line->SetPosition(0, origin);
        beam.line->SetPosition(1, hit->point);
    }
    engine::SceneObject& struck = *hit->object;
    // A second end takes no beam in, and a portal's exit beams do not feed its own main end. A
    // receiver of another colour stops the beam outright; one of the beam's colour decides.
    const ReceiverEnd found = ReceiverOf(struck);
    if (found.receiver && found.role != PieceRole::PortalSecond && &struck != beam.ownMainEnd &&
        SameColour(found.receiver->ColourWord(), beam.colour)) {
        found.receiver->TakeBeam(beam, hit->point, handing, found.role);
        return BeamHit{struck, hit->point};
    }
    ShowSpark(beam.spark);
    MoveSpark(beam.spark, hit->point);
    return BeamHit{struck, hit->point};
}

} // namespace game
