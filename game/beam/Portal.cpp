#include "game/beam/Portal.h"

#include "game/world/Directions.h"
#include "game/world/PieceCatalogue.h"

namespace game {
namespace {

template <class Turn> void Rename(std::string& word, Turn turn) {
    const std::string_view turned = turn(word);
    if (turned != word) word = turned; // other words stay, and a view of itself is never copied in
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

void Portal::ReceiveBeam(std::string_view beamColour) {
    if (faces.empty()) return;
    if (SameColour(beamColour, colour) && !lit && feedDirection.Text() == entryDirection)
        Enter();
    else
        Refuse();
}

void Portal::TurnMainEndForward() {
    Rename(entryDirection, TurnForward);
}

void Portal::TurnMainEndBack() {
    Rename(entryDirection, TurnBack);
}

void Portal::TurnSecondEndForward() {
    for (BeamFace& face : faces)
        face.output = engine::Name(TurnForward(face.output.Text()));
}

void Portal::TurnSecondEndBack() {
    for (BeamFace& face : faces)
        face.output = engine::Name(TurnBack(face.output.Text()));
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
    secondRenderer = secondEnd ? secondEnd->GetComponent<engine::MeshRenderer>() : nullptr;
}

void Portal::PlaceReplacement(BeamRelay& successor, const std::string& side) {
    auto* portal = dynamic_cast<Portal*>(&successor);
    if (!portal) return;
    if (portal->secondEnd && secondEnd) {
        portal->secondEnd->SetPosition(secondEnd->Position());
        portal->secondEnd->SetRotation(secondEnd->Rotation());
    }
    portal->entryDirection = side;
}

} // namespace game
