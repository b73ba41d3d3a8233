#include "game/beam/BeamCast.h"

#include <cmath>

#include "engine/core/World.h"
#include "game/beam/Portal.h"
#include "game/beam/RelayBlock.h"
#include "game/beam/Target.h"
#include "game/world/Effects.h"
#include "game/world/PieceCatalogue.h"
#include "game/world/Tags.h"

namespace game {
namespace {

// Every cast tests the struck object's tag: interned once, each test is a comparison of numbers.
const engine::Name kRelayBlockTag{tag::RelayBlock};
const engine::Name kPortalMainEndTag{tag::PortalMainEnd};
const engine::Name kTargetTag{tag::Target};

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

void HandOff(BeamRelay& receiver, const OutgoingBeam& beam, glm::vec3 point, Handing handing,
             bool isRelayBlock) {
    if (handing == Handing::FromEmitter) {
        if (isRelayBlock && !receiver.lit) receiver.StopRoutine(BeamRelay::kLightRoutine);
        MoveSpark(beam.spark, point);
    } else {
        MoveSpark(beam.spark, point);
        if (receiver.lit) return;
        receiver.StopRoutine(BeamRelay::kLightRoutine);
    }
    receiver.feedSpark = beam.spark;
    receiver.feedDirection = beam.direction;
    receiver.ReceiveBeam(beam.colour);
}

} // namespace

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
    if (struck.CompareTag(kRelayBlockTag)) {
        if (auto* block = struck.GetComponent<RelayBlock>();
            block && SameColour(block->colour, beam.colour)) {
            HandOff(*block, beam, hit->point, handing, true);
            return BeamHit{struck, hit->point};
        }
    } else if (struck.CompareTag(kPortalMainEndTag) && &struck != beam.ownMainEnd) {
        if (auto* portal = struck.GetComponent<Portal>(); portal && SameColour(portal->colour, beam.colour)) {
            HandOff(*portal, beam, hit->point, handing, false);
            return BeamHit{struck, hit->point};
        }
    } else if (struck.CompareTag(kTargetTag)) {
        if (auto* target = struck.GetComponent<Target>(); target && SameColour(target->colour, beam.colour)) {
            HideSpark(beam.spark);
            target->ReceiveBeam(beam.colour);
            return BeamHit{struck, hit->point};
        }
    }
    ShowSpark(beam.spark);
    MoveSpark(beam.spark, hit->point);
    return BeamHit{struck, hit->point};
}

} // namespace game
