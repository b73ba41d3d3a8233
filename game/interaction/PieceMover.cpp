#include "game/interaction/PieceMover.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/beam/Portal.h"
#include "game/control/LevelEvents.h"
#include "game/interaction/BoardTags.h"
#include "game/interaction/ButtonLook.h"
#include "game/interaction/ColourButton.h"
#include "game/interaction/FloorDetector.h"
#include "game/interaction/ReadyDelay.h"
#include "game/interaction/RotateButton.h"
#include "game/presentation/PairArc.h"
#include "game/world/ObjectPool.h"
#include "game/world/PieceCatalogue.h"
#include "game/world/StoreKeys.h"

namespace game {

namespace {

// The pointer ray passes through the markers: they must never stand between it and the board.
void IgnorePointer(engine::SceneObject& marker) {
    marker.SetLayer(engine::BoxCollider::kIgnoreRaycastLayer);
    for (std::size_t i = 0; i < marker.ChildCount(); ++i)
        IgnorePointer(marker.Child(i));
}

// A piece picked up just before its colour swap began is dissolving where it stood (its collider
// off), or already back in the pool: it stays there, so that the swap ends where it began.
bool StillOnBoard(const engine::SceneObject* piece) {
    const auto* box = piece ? piece->GetComponent<engine::BoxCollider>() : nullptr;
    return box && box->ActiveAndEnabled();
}

} // namespace

// [SECTION] Creation and the ready delay

void PieceMover::OnEarlyCreate() {
    engine::World& world = GetWorld();
    startMarker = world.Find("Ghost_start");
    landingMarker = world.Find("Ghost");
    // Buttons read this in their ordinary creation, which comes after every early creation.
    world.Store().SetString(key::Ready, "");
    camera = engine::Camera::Main(world);
    level = LevelEvents::Find(world);
    for (engine::SceneObject* marker : {landingMarker.Get(), startMarker.Get()}) {
        if (!marker) continue;
        IgnorePointer(*marker);
        marker->SetActive(false);
    }
    StartRoutine("SetReady", SetReady());
}

engine::Routine PieceMover::SetReady() {
    co_await engine::WaitSeconds(kReadyDelay);
    engine::KeyValueStore& store = GetWorld().Store();
    store.SetString(key::Ready, stored::Yes);
    store.Save();
    isReady = true;
}

// [SECTION] The pointer step

void PieceMover::OnStep() {
    if (!isReady) return;
    const auto* input = GetWorld().GetService<engine::InputSystem>();
    if (!input) return;
    const engine::Pointer& pointer = input->GetPointer();
    if (carrying) Hover(pointer);
    if (pointer.PressedForBoard()) Press(pointer);
    if (pointer.releasedThisFrame) Release(pointer);
    LinkPair(pointer);
}

engine::SceneObject* PieceMover::LinkedPair(const engine::Pointer& pointer) {
    if (carrying) {
        engine::SceneObject* piece = held.Get();
        if (!piece) return nullptr;
        if (heldSecondEnd) return piece;
        return heldTag == tag::PortalSecondEnd ? piece->Parent() : nullptr;
    }
    if (!Cast(pointer)) return nullptr;
    engine::SceneObject* pointed = hit.transform.Get();
    if (pointed->CompareTag(tag::PortalMainEnd)) return pointed;
    return pointed->CompareTag(tag::PortalSecondEnd) ? pointed->Parent() : nullptr;
}

void PieceMover::OnDisabled() {
    if (shownLink) shownLink->SetActive(false);
    shownLink = {};
}

void PieceMover::LinkPair(const engine::Pointer& pointer) {
    engine::SceneObject* pair = LinkedPair(pointer);
    const Portal* portal = pair ? pair->GetComponent<Portal>() : nullptr;
    const engine::SceneObject* second = portal ? portal->secondEnd.Get() : nullptr;
    engine::SceneObject* link = second ? pair->FindChild(kPairLinkName) : nullptr;
    if (shownLink.Get() != link && shownLink) shownLink->SetActive(false);
    shownLink = link;
    if (!link) return;
    link->SetActive(true);
    DrawPairArc(*link, pair->Position(), second->Position());
}

bool PieceMover::Cast(const engine::Pointer& pointer) {
    hit = {};
    engine::World& world = GetWorld();
    const engine::Camera* view = camera.Get();
    auto* physics = world.GetService<engine::PhysicsSystem>();
    const auto* screen = world.GetService<engine::Screen>();
    if (!view || !physics || !screen) return false;
    pointerRay = view->ScreenPointToRay(pointer.position, *screen);
    std::optional<engine::RaycastHit> found =
        physics->Raycast(pointerRay.origin, pointerRay.direction, kRayLength);
    if (!found) return false;
    hit.collider = found->collider;
    hit.transform = found->object;
    hit.point = found->point;
    return true;
}

FloorDetector* PieceMover::FreeLandingPlace() const {
    const engine::SceneObject* place = hit.transform.Get();
    if (!place || !IsLandingPlace(place->Tag())) return nullptr;
    FloorDetector* floor = place->GetComponent<FloorDetector>();
    return floor && floor->isEmpty ? floor : nullptr;
}

void PieceMover::PlaySound(LevelSound sound) {
    if (LevelEvents* events = level.Get()) events->PlaySound(sound);
}

void PieceMover::ShowMarkers(bool shown) {
    if (landingMarker) landingMarker->SetActive(shown);
    if (startMarker) startMarker->SetActive(shown);
}

// [SECTION] Hover: aiming at a free landing place

void PieceMover::Hover(const engine::Pointer& pointer) {
    if (!Cast(pointer) || !FreeLandingPlace()) return;
    engine::SceneObject* piece = held.Get();
    if (!piece) return;
    if (secondEndAttached) {
        // From now on the second end stays where it is while the main end moves.
        if (heldSecondEnd) heldSecondEnd->SetParent(nullptr, true);
        secondEndAttached = false;
    }
    if (landingMarker && !landingMarker->ActiveSelf()) {
        ShowMarkers(true);
        if (startMarker) startMarker->SetPosition({piece->Position().x, kMarkerHeight, piece->Position().z});
    }
    // The marker snaps to the place itself, not to where the ray struck it.
    const glm::vec3 place = hit.transform->Position();
    landingMarkerPosition = {place.x, kMarkerHeight, place.z};
    if (landingMarker) landingMarker->SetPosition(landingMarkerPosition);
    piece->SetTag(tag::Untagged);
}

// [SECTION] Press: pick-up, colour cycle, direction flip

void PieceMover::Press(const engine::Pointer& pointer) {
    if (!Cast(pointer)) return;
    engine::SceneObject& object = *hit.transform;
    const std::string& tag = object.Tag();
    if (IsChangeButton(tag))
        CycleColour(object);
    else if (tag == tag::RotateForward)
        FlipDirection(object, true);
    else if (tag == tag::RotateBack)
        FlipDirection(object, false);
    else if (IsMovablePiece(tag))
        PickUp(object);
}

void PieceMover::PickUp(engine::SceneObject& piece) {
    held = piece;
    carrying = true;
    PlaySound(LevelSound::PickUp);
    heldTag = piece.Tag();
    if (piece.CompareTag(tag::PortalMainEnd)) {
        const Portal* pair = piece.GetComponent<Portal>();
        heldSecondEnd = pair ? pair->secondEnd : nullptr;
        secondEndAttached = true;
    }
}

void PieceMover::CycleColour(engine::SceneObject& button) {
    // A spent button keeps its colour.
    const ColourButton* change = button.GetComponent<ColourButton>();
    if (!change || !change->Enabled()) return;
    const Colour* colour = FindColourByButtonTag(button.Tag());
    if (!colour) return;
    const std::size_t next = IndexOf(NextInCycle(*colour));
    if (next >= colourCycle.size() || !colourCycle[next]) return;
    ObjectPool::Spawn(*colourCycle[next], button.Position(), button.Rotation());
    ObjectPool::Unspawn(button);
    PlaySound(LevelSound::ColourButtonTap);
}

void PieceMover::FlipDirection(engine::SceneObject& button, bool toBack) {
    // The flip works on spent buttons too: only the look, the tag and the axis change.
    if (button.ChildCount() > 0)
        if (auto* arrow = button.Child(0).GetComponent<engine::SpriteRenderer>())
            arrow->flipX = RotateButton::ArrowMirrored(toBack);
    button.SetTag(toBack ? tag::RotateBack : tag::RotateForward);
    if (auto* rotate = button.GetComponent<RotateButton>())
        rotate->turnAxis = toBack ? RotateButton::kBackAxis : RotateButton::kForwardAxis;
    PlaySound(LevelSound::RotateButtonTap);
    PaintDirectionParticles(button, toBack ? RotateButton::kBackParticles : RotateButton::kForwardParticles);
}

// [SECTION] Release: drop or refuse, and always end the hold cleanly

void PieceMover::Release(const engine::Pointer& pointer) {
    carrying = false;
    const bool struck = Cast(pointer);
    engine::SceneObject* piece = held.Get();
    FloorDetector* floor = struck && StillOnBoard(piece) ? FreeLandingPlace() : nullptr;
    if (piece && floor) {
        PlaySound(LevelSound::Drop);
        const glm::vec3 place = hit.transform->Position();
        piece->SetPosition({place.x, kPieceHeight, place.z});
        if (heldTag) {
            piece->SetTag(*heldTag);
            heldTag.reset();
        }
        if (heldSecondEnd) {
            heldSecondEnd->SetParent(piece, true);
            heldSecondEnd = nullptr;
        }
        held = nullptr;
        ShowMarkers(false);
        // Occupied before the physics step reports the piece entering the place.
        floor->isEmpty = false;
    }
    // A refused drop leaves the piece where it was, with its own tag and its second end.
    if (heldSecondEnd) {
        if (piece) heldSecondEnd->SetParent(piece, true);
        heldSecondEnd = nullptr;
    }
    secondEndAttached = false;
    if (heldTag) {
        if (piece) piece->SetTag(*heldTag);
        heldTag.reset();
    }
    held = nullptr;
    ShowMarkers(false);
}

} // namespace game
