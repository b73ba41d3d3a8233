/*
 * Lets a beam in at the main end by colour and travel word, and keeps a second end in step with
 * the first. Turning either end only renames words: `direction_input_main` for the main end, the
 * entries of `direction_output` for the second. During a swap the base class calls the overrides
 * here, so both ends dissolve, switch colliders and change places together.
 */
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
    // The base part comes first; the second end's renderer and collider are then looked up for the
    // later dissolve and collider switches.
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

// With `holes` empty the call ends before Enter or Refuse, so the sparks keep their state.
// Otherwise colour, `isWork` and direction must all agree, and one mismatch shows the sparks.
void Portal3D::SetLaserMethod(std::string_view input_color) {
    if (holes.empty()) return;
    if (input_color == laser_color && !isWork && direction_input == direction_input_main) Enter();
    else Refuse();
}

void Portal3D::ResetSideNameMainPortal() { Rename(direction_input_main, TurnForward); }

void Portal3D::ResetSideNameMainPortalBack() { Rename(direction_input_main, TurnBack); }

// Stops at the shorter list: with 3 launch positions and 2 direction words, 2 words are renamed.
void Portal3D::ResetSideNameSecondPortal() {
    for (std::size_t i = 0; i < startLaserPosition.size() && i < direction_output.size(); ++i)
        Rename(direction_output[i], TurnForward);
}

void Portal3D::ResetSideNameSecondPortalBack() {
    for (std::size_t i = 0; i < startLaserPosition.size() && i < direction_output.size(); ++i)
        Rename(direction_output[i], TurnBack);
}

void Portal3D::SetColliders(bool enabled) {
    BeamRelay::SetColliders(enabled);
    if (box_2) box_2->SetEnabled(enabled);
}

// Both ends receive the same amount, so they fade together; a missing second renderer is skipped.
void Portal3D::SetDissolve(float amount) {
    BeamRelay::SetDissolve(amount);
    if (mat_2) mat_2->GetMaterial().SetFloat("_DisintegrateAmount", amount);
}

void Portal3D::TakeMaterials() {
    BeamRelay::TakeMaterials();
    mat_2 = secondPortal ? secondPortal->GetComponent<engine::MeshRenderer>() : nullptr;
}

// The second end is moved only if both pairs have one, but `side` is taken over either way. A
// replacement that is not a Portal3D is left untouched.
void Portal3D::PlaceReplacement(BeamRelay& replacement, const std::string& side) {
    auto* portal = dynamic_cast<Portal3D*>(&replacement);
    if (!portal) return;
    if (portal->secondPortal && secondPortal) {
        portal->secondPortal->SetPosition(secondPortal->Position());
        portal->secondPortal->SetRotation(secondPortal->Rotation());
    }
    portal->direction_input_main = side;
}

} // namespace game
