#include "game/beam/Portal.h"

#include "game/world/Directions.h"

namespace game {
namespace {

template <class Turn> void Rename(std::string& word, Turn turn) {
    const std::string_view turned = turn(word);
    if (turned != word) word = turned; // other words stay, and a view of itself is never copied in
}

} // namespace

void Portal::OnEarlyCreate() {
    BeamRelay::OnEarlyCreate();
    if (secondPortal) {
        mat_2 = secondPortal->GetComponent<engine::MeshRenderer>();
        box_2 = secondPortal->GetComponent<engine::BoxCollider>();
    }
    PaintDissolve(mat_2.Get(), laser_color);
}

glm::vec3 Portal::ReferencePosition() const {
    return secondPortal ? secondPortal->Position() : Owner().Position();
}

void Portal::ReceiveBeam(std::string_view input_color) {
    if (holes.empty()) return;
    if (input_color == laser_color && !lit && direction_input == direction_input_main)
        Enter();
    else
        Refuse();
}

void Portal::ResetSideNameMainPortal() {
    Rename(direction_input_main, TurnForward);
}

void Portal::ResetSideNameMainPortalBack() {
    Rename(direction_input_main, TurnBack);
}

void Portal::ResetSideNameSecondPortal() {
    for (std::size_t i = 0; i < startLaserPosition.size() && i < direction_output.size(); ++i)
        Rename(direction_output[i], TurnForward);
}

void Portal::ResetSideNameSecondPortalBack() {
    for (std::size_t i = 0; i < startLaserPosition.size() && i < direction_output.size(); ++i)
        Rename(direction_output[i], TurnBack);
}

void Portal::SetColliders(bool enabled) {
    BeamRelay::SetColliders(enabled);
    if (box_2) box_2->SetEnabled(enabled);
}

void Portal::SetDissolve(float amount) {
    BeamRelay::SetDissolve(amount);
    if (mat_2) mat_2->GetMaterial().SetFloat("_DisintegrateAmount", amount);
}

void Portal::TakeMaterials() {
    BeamRelay::TakeMaterials();
    mat_2 = secondPortal ? secondPortal->GetComponent<engine::MeshRenderer>() : nullptr;
}

void Portal::PlaceReplacement(BeamRelay& replacement, const std::string& side) {
    auto* portal = dynamic_cast<Portal*>(&replacement);
    if (!portal) return;
    if (portal->secondPortal && secondPortal) {
        portal->secondPortal->SetPosition(secondPortal->Position());
        portal->secondPortal->SetRotation(secondPortal->Rotation());
    }
    portal->direction_input_main = side;
}

} // namespace game
