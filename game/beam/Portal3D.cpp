#include "game/beam/Portal3D.h"

#include "game/world/Directions.h"

namespace game {
namespace {

template <class Turn> void Rename(std::string& word, Turn turn) {
    const std::string_view turned = turn(word);
    if (turned != word) word = turned; // other words stay, and a view of itself is never copied in
}

} // namespace

void Portal3D::OnEarlyCreate() {
    BeamRelay::OnEarlyCreate();
    if (secondPortal) {
        mat_2 = secondPortal->GetComponent<engine::MeshRenderer>();
        box_2 = secondPortal->GetComponent<engine::BoxCollider>();
    }
    PaintDissolve(mat_2.Get(), laser_color);
}

glm::vec3 Portal3D::ReferencePosition() const {
    return secondPortal ? secondPortal->Position() : Owner().Position();
}

void Portal3D::SetLaserMethod(std::string_view input_color) {
    if (holes.empty()) return;
    if (input_color == laser_color && !isWork && direction_input == direction_input_main) Enter();
    else Refuse();
}

void Portal3D::ResetSideNameMainPortal() { Rename(direction_input_main, TurnForward); }

void Portal3D::ResetSideNameMainPortalBack() { Rename(direction_input_main, TurnBack); }

void Portal3D::ResetSideNameSecondPortal() {
    for (std::size_t i = 0; i < startLaserPosition.size() && i < direction_output.size(); ++i)
        Rename(direction_output[i], TurnForward);
}

void Portal3D::ResetSideNameSecondPortalBack() {
    for (std::size_t i = 0; i < startLaserPosition.size() && i < direction_output.size(); ++i)
        Rename(direction_output[i], TurnBack);
}

} // namespace game
