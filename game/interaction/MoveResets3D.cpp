#include "game/interaction/MoveResets3D.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/beam/Portal3D.h"
#include "game/control/UIScript.h"
#include "game/interaction/BoardTags.h"
#include "game/interaction/ButtonLook.h"
#include "game/interaction/Button_change.h"
#include "game/interaction/Button_rotate.h"
#include "game/interaction/FloarDetection.h"
#include "game/interaction/ReadyDelay.h"
#include "game/level/GameObjectPool.h"

namespace game {

namespace {

// The pointer ray passes through the markers: they must never stand between it and the board.
void IgnorePointer(engine::SceneObject& marker) {
    marker.SetLayer(engine::BoxCollider::kIgnoreRaycastLayer);
    for (std::size_t i = 0; i < marker.ChildCount(); ++i) IgnorePointer(marker.Child(i));
}

} // namespace

// [SECTION] Creation and the ready delay

void MoveResets3D::OnEarlyCreate() {
    engine::World& world = GetWorld();
    ghost_start = world.Find("Ghost_start");
    ghost = world.Find("Ghost");
    // Buttons read this in their ordinary creation, which comes after every early creation.
    world.Store().SetString(kReadyKey, "");
    cam = engine::Camera::Main(world);
    level = cam ? cam->Owner().GetComponent<UIScript>() : nullptr;
    for (engine::SceneObject* marker : {ghost.Get(), ghost_start.Get()}) {
        if (!marker) continue;
        IgnorePointer(*marker);
        marker->SetActive(false);
    }
    StartRoutine("SetReady", SetReady());
}

engine::Routine MoveResets3D::SetReady() {
    co_await engine::WaitSeconds(kReadyDelay);
    engine::KeyValueStore& store = GetWorld().Store();
    store.SetString(kReadyKey, kReadyValue);
    store.Save();
    isReady = true;
}

// [SECTION] The pointer step

void MoveResets3D::OnStep() {
    if (!isReady) return;
    const auto* input = GetWorld().GetService<engine::InputSystem>();
    if (!input) return;
    const engine::Pointer& pointer = input->GetPointer();
    if (isMooving) Hover(pointer);
    if (pointer.PressedForBoard()) Press(pointer);
    if (pointer.releasedThisFrame) Release(pointer);
}

bool MoveResets3D::Cast(const engine::Pointer& pointer) {
    hit = {};
    engine::World& world = GetWorld();
    const engine::Camera* camera = cam.Get();
    auto* physics = world.GetService<engine::PhysicsSystem>();
    const auto* screen = world.GetService<engine::Screen>();
    if (!camera || !physics || !screen) return false;
    raycast = camera->ScreenPointToRay(pointer.position, *screen);
    std::optional<engine::RaycastHit> found = physics->Raycast(raycast.origin, raycast.direction, kRayLength);
    if (!found) return false;
    hit.collider = found->collider;
    hit.transform = found->object;
    hit.point = found->point;
    return true;
}

FloarDetection* MoveResets3D::FreeLandingPlace() const {
    const engine::SceneObject* place = hit.transform.Get();
    if (!place || !IsLandingPlace(place->Tag())) return nullptr;
    FloarDetection* floor = place->GetComponent<FloarDetection>();
    return floor && floor->isEmpty ? floor : nullptr;
}

void MoveResets3D::PlaySound(engine::AudioClipRef UIScript::*clip) {
    if (UIScript* controller = level.Get()) controller->InstSound(controller->*clip);
}

void MoveResets3D::ShowMarkers(bool shown) {
    if (ghost) ghost->SetActive(shown);
    if (ghost_start) ghost_start->SetActive(shown);
}

// [SECTION] Hover: aiming at a free landing place

void MoveResets3D::Hover(const engine::Pointer& pointer) {
    if (!Cast(pointer) || !FreeLandingPlace()) return;
    engine::SceneObject* held = tempGameobject.Get();
    if (!held) return;
    if (isMainPortal) {
        // From now on the second end stays where it is while the main end moves.
        if (secondPortal) secondPortal->SetParent(nullptr, true);
        isMainPortal = false;
    }
    if (ghost && !ghost->ActiveSelf()) {
        ShowMarkers(true);
        if (ghost_start) ghost_start->SetPosition({held->Position().x, kMarkerHeight, held->Position().z});
    }
    // The marker snaps to the place itself, not to where the ray struck it.
    const glm::vec3 place = hit.transform->Position();
    ghostPosition = {place.x, kMarkerHeight, place.z};
    if (ghost) ghost->SetPosition(ghostPosition);
    held->SetTag(tag::Untagged);
}

// [SECTION] Press: pick-up, colour cycle, direction flip

void MoveResets3D::Press(const engine::Pointer& pointer) {
    if (!Cast(pointer)) return;
    engine::SceneObject& object = *hit.transform;
    const std::string& tag = object.Tag();
    if (IsChangeButton(tag)) CycleColour(object);
    else if (tag == tag::RotateForward) FlipDirection(object, true);
    else if (tag == tag::RotateBack) FlipDirection(object, false);
    else if (IsMovablePiece(tag)) PickUp(object);
}

void MoveResets3D::PickUp(engine::SceneObject& piece) {
    tempGameobject = piece;
    isMooving = true;
    PlaySound(&UIScript::ghost_up);
    temp_tag = piece.Tag();
    if (piece.CompareTag(tag::ResetPortal)) {
        const Portal3D* pair = piece.GetComponent<Portal3D>();
        secondPortal = pair ? pair->secondPortal : nullptr;
        isMainPortal = true;
    }
}

void MoveResets3D::CycleColour(engine::SceneObject& button) {
    // A spent button keeps its colour.
    const Button_change* change = button.GetComponent<Button_change>();
    if (!change || !change->Enabled()) return;
    const engine::Handle<engine::SceneObject>* next = nullptr;
    if (button.CompareTag(tag::ChangeButtonRed)) next = &button_green;
    else if (button.CompareTag(tag::ChangeButtonGreen)) next = &button_blue;
    else if (button.CompareTag(tag::ChangeButtonBlue)) next = &button_yellow;
    else next = &button_red;
    if (!*next) return;
    GameObjectPool::Spawn(**next, button.Position(), button.Rotation());
    GameObjectPool::Unspawn(button);
    PlaySound(&UIScript::change_color_button);
}

void MoveResets3D::FlipDirection(engine::SceneObject& button, bool toBack) {
    // The flip works on spent buttons too: only the look, the tag and the axis change.
    if (button.ChildCount() > 0)
        if (auto* arrow = button.Child(0).GetComponent<engine::SpriteRenderer>()) arrow->flipX = toBack;
    button.SetTag(toBack ? tag::RotateBack : tag::RotateForward);
    if (auto* rotate = button.GetComponent<Button_rotate>())
        rotate->vect = toBack ? Button_rotate::kBackAxis : Button_rotate::kForwardAxis;
    PlaySound(&UIScript::change_rotate_button);
    PaintDirectionParticles(button, toBack ? Button_rotate::kBackParticles : Button_rotate::kForwardParticles);
}

// [SECTION] Release: drop or refuse, and always end the hold cleanly

void MoveResets3D::Release(const engine::Pointer& pointer) {
    isMooving = false;
    const bool struck = Cast(pointer);
    engine::SceneObject* held = tempGameobject.Get();
    FloarDetection* floor = struck ? FreeLandingPlace() : nullptr;
    if (held && floor) {
        PlaySound(&UIScript::ghost_down);
        const glm::vec3 place = hit.transform->Position();
        held->SetPosition({place.x, kRestingHeight, place.z});
        if (temp_tag) {
            held->SetTag(*temp_tag);
            temp_tag.reset();
        }
        if (secondPortal) {
            secondPortal->SetParent(held, true);
            secondPortal = nullptr;
        }
        tempGameobject = nullptr;
        ShowMarkers(false);
        // Occupied before the physics step reports the piece entering the place.
        floor->isEmpty = false;
    }
    // A refused drop leaves the piece where it was, with its own tag and its second end.
    if (secondPortal) {
        if (held) secondPortal->SetParent(held, true);
        secondPortal = nullptr;
    }
    isMainPortal = false;
    if (temp_tag) {
        if (held) held->SetTag(*temp_tag);
        temp_tag.reset();
    }
    tempGameobject = nullptr;
    ShowMarkers(false);
}

} // namespace game
