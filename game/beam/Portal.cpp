/*
 * Runs a linked pair of ends on top of the relay base class. An incoming beam is tested against
 * the rule built from the entry direction, and then either enters or is refused. Turns rewrite
 * direction words here and move nothing, so the next beam is judged by the new words. For
 * colliders, materials and dissolving, the base class handles its own part first and the second
 * end follows, which keeps the two ends in step.
 */
#include "game/beam/Portal.h"

#include "game/world/Directions.h"
#include "game/world/PieceCatalogue.h"

namespace game {
namespace {

// Other words stay.
void Rename(std::string& word, bool back) {
    if (const int travel = TravelIndex(word); travel >= 0)
        word = kDirections[static_cast<std::size_t>(Turned(travel, back))].travel;
}

void Rename(engine::Name& word, bool back) {
    if (const int travel = TravelOf(word); travel >= 0)
        word = engine::Name(kDirections[static_cast<std::size_t>(Turned(travel, back))].travel);
}

} // namespace

void Portal::OnEarlyCreate() {
    BeamRelay::OnEarlyCreate();
    if (secondEnd) {
        secondRenderer = secondEnd->GetComponent<engine::MeshRenderer>();
        secondCollider = secondEnd->GetComponent<engine::BoxCollider>();
    }
    PaintDissolve(secondRenderer.Get(), colour);
}

glm::vec3 Portal::ReferencePosition() const {
    return secondEnd ? secondEnd->Position() : Owner().Position();
}

RulePiece Portal::Rule(PieceRole role) const {
    const int entry = TravelIndex(entryDirection);
    // An entry word that names no travel direction goes into the rule as 0xff, as the field is an
    // unsigned byte and cannot hold a negative index.
    return {role, ColourIndex(colour), Holes(), static_cast<std::uint8_t>(entry < 0 ? 0xff : entry)};
}

void Portal::ReceiveBeam(std::string_view beamColour) {
    if (faces.empty()) return;
    if (!lit && Pass(Rule(PieceRole::PortalMain), ColourIndex(beamColour), TravelOf(feedDirection)).accepted)
        Enter();
    else
        Refuse();
}

void Portal::Turn(PieceRole role, bool back) {
    if (role == PieceRole::PortalSecond)
        back ? TurnSecondEndBack() : TurnSecondEndForward();
    else
        back ? TurnMainEndBack() : TurnMainEndForward();
}

void Portal::TurnMainEndForward() {
    Rename(entryDirection, false);
}

void Portal::TurnMainEndBack() {
    Rename(entryDirection, true);
}

void Portal::TurnSecondEndForward() {
    for (BeamFace& face : faces)
        Rename(face.output, false);
}

void Portal::TurnSecondEndBack() {
    for (BeamFace& face : faces)
        Rename(face.output, true);
}

void Portal::SetColliders(bool enabled) {
    BeamRelay::SetColliders(enabled);
    if (secondCollider) secondCollider->SetEnabled(enabled);
}

void Portal::SetDissolve(float amount) {
    BeamRelay::SetDissolve(amount);
    if (secondRenderer) secondRenderer->GetMaterial().SetFloat("_DisintegrateAmount", amount);
}

void Portal::TakeMaterials() {
    BeamRelay::TakeMaterials();
    // Looked up again through the second end, so the handle from creation is replaced, or cleared
    // if there is no second end.
    secondRenderer = secondEnd ? secondEnd->GetComponent<engine::MeshRenderer>() : nullptr;
}

void Portal::PlaceReplacement(BeamRelay& successor, const std::string& side) {
    // A successor of another kind has no second end or entry direction to take over, so it is left
    // as it is.
    auto* portal = dynamic_cast<Portal*>(&successor);
    if (!portal) return;
    if (portal->secondEnd && secondEnd) {
        portal->secondEnd->SetPosition(secondEnd->Position());
        portal->secondEnd->SetRotation(secondEnd->Rotation());
    }
    // Set even when either pair lacks a second end, since the entry direction belongs to the main
    // end.
    portal->entryDirection = side;
}

} // namespace game
