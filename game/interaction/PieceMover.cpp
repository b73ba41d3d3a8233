#include "game/interaction/PieceMover.h"

#include <cmath>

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
#include "game/interaction/MoveHistory.h"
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
    // The layer is set object by object, so the recursion carries it to every descendant of the
    // marker.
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
    history = Owner().GetComponent<MoveHistory>();
    for (engine::SceneObject* marker : {landingMarker.Get(), startMarker.Get()}) {
        if (!marker) continue;
        IgnorePointer(*marker);
        marker->SetActive(false);
    }
    StartRoutine("SetReady", SetReady());
}

// Opens the board in two ways after the delay: the stored value is for the buttons, while isReady
// lets OnStep past its first line.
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
    // While a move is played back or again, the board is the history's.
    if (const MoveHistory* moves = history.Get(); moves && moves->Replaying()) return;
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

// Hides the arc here because otherwise only LinkPair, called from OnStep, would do it.
void PieceMover::OnDisabled() {
    if (shownLink) shownLink->SetActive(false);
    shownLink = {};
}

void PieceMover::LinkPair(const engine::Pointer& pointer) {
    engine::SceneObject* pair = LinkedPair(pointer);
    const Portal* portal = pair ? pair->GetComponent<Portal>() : nullptr;
    const engine::SceneObject* second = portal ? portal->secondEnd.Get() : nullptr;
    engine::SceneObject* link = second ? pair->FindChild(kPairLinkName) : nullptr;
    // Hides the previous link only when the target changes, including a change to none; an
    // unchanged link stays on and is just redrawn between the current positions of both ends.
    if (shownLink.Get() != link && shownLink) shownLink->SetActive(false);
    shownLink = link;
    if (!link) return;
    link->SetActive(true);
    DrawPairArc(*link, pair->Position(), second->Position());
}

bool PieceMover::Cast(const engine::Pointer& pointer) {
    // Cleared first, so after a miss FreeLandingPlace finds no transform and returns null instead
    // of judging the previous target.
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
    // Away from a free landing place nothing is updated, so the markers stay at the last place
    // aimed at.
    if (!Cast(pointer) || !FreeLandingPlace()) return;
    engine::SceneObject* piece = held.Get();
    if (!piece) return;
    if (secondEndAttached) {
        // From now on the second end stays where it is while the main end moves.
        if (heldSecondEnd) heldSecondEnd->SetParent(nullptr, true);
        // Cleared so that the detaching happens once per hold.
        secondEndAttached = false;
    }
    // A hidden landing marker means this is the first valid aim of the hold, so the start marker
    // is placed once, above the piece's resting place.
    if (landingMarker && !landingMarker->ActiveSelf()) {
        ShowMarkers(true);
        if (startMarker) startMarker->SetPosition({piece->Position().x, kMarkerHeight, piece->Position().z});
    }
    // The marker snaps to the place itself, not to where the ray struck it.
    const glm::vec3 place = hit.transform->Position();
    landingMarkerPosition = {place.x, kMarkerHeight, place.z};
    if (landingMarker) landingMarker->SetPosition(landingMarkerPosition);
    // Release puts the real tag back from heldTag, whether or not the drop succeeds.
    piece->SetTag(tag::Untagged);
}

// [SECTION] Press: pick-up, colour cycle, direction flip

void PieceMover::Press(const engine::Pointer& pointer) {
    if (!Cast(pointer)) return;
    StopShake();
    engine::SceneObject& object = *hit.transform;
    const std::string& tag = object.Tag();
    MoveHistory* moves = history.Get();
    if (IsChangeButton(tag)) {
        // The button given up stays readable until the end of the frame.
        if (!CycleColour(object))
            Refuse(object);
        else if (moves)
            moves->Tapped(object);
    } else if (tag == tag::RotateForward || tag == tag::RotateBack) {
        // A spent button's flip changes only its look, which an undo gives back as well.
        if (moves) moves->Tapped(object);
        FlipDirection(object, tag == tag::RotateForward);
    } else if (IsMovablePiece(tag)) {
        PickUp(object);
    }
}

void PieceMover::PickUp(engine::SceneObject& piece) {
    held = piece;
    carrying = true;
    if (MoveHistory* moves = history.Get()) moves->PickedUp();
    PlaySound(LevelSound::PickUp);
    heldTag = piece.Tag();
    if (piece.CompareTag(tag::PortalMainEnd)) {
        const Portal* pair = piece.GetComponent<Portal>();
        heldSecondEnd = pair ? pair->secondEnd : nullptr;
        secondEndAttached = true;
        // Its pose on the main end, to give back exactly; none while a turn has let go of it.
        secondEndRest_.reset();
        if (heldSecondEnd && heldSecondEnd->Parent() == &piece)
            secondEndRest_ = {heldSecondEnd->LocalPosition(), heldSecondEnd->LocalRotation()};
    }
}

bool PieceMover::CycleColour(engine::SceneObject& button, bool backwards) {
    // A spent button keeps its colour.
    const ColourButton* change = button.GetComponent<ColourButton>();
    if (!change || !change->Enabled()) return false;
    const Colour* colour = FindColourByButtonTag(button.Tag());
    if (!colour) return false;
    const Colour* next = &NextInCycle(*colour);
    if (backwards)
        for (const Colour& other : kColours)
            if (&NextInCycle(other) == colour) next = &other;
    ReplaceButton(button, IndexOf(*next));
    PlaySound(LevelSound::ColourButtonTap);
    return true;
}

void PieceMover::Renew(engine::SceneObject& button) {
    if (const Colour* colour = FindColourByButtonTag(button.Tag())) ReplaceButton(button, IndexOf(*colour));
}

void PieceMover::ReplaceButton(engine::SceneObject& button, std::size_t colour) {
    if (colour >= colourCycle.size() || !colourCycle[colour]) return;
    engine::SceneObject& fresh =
        ObjectPool::Spawn(*colourCycle[colour], button.Position(), button.Rotation());
    if (auto* change = fresh.GetComponent<ColourButton>()) change->Revive();
    ObjectPool::Unspawn(button);
}

void PieceMover::FlipDirection(engine::SceneObject& button, bool toBack) {
    // The flip works on spent buttons too: only the look, the tag and the axis change.
    if (auto* rotate = button.GetComponent<RotateButton>()) rotate->Face(toBack);
    PlaySound(LevelSound::RotateButtonTap);
}

void PieceMover::Refuse(engine::SceneObject& object) {
    PlaySound(LevelSound::Refused);
    StopShake();
    shaken_ = object;
    shakenParent_ = object.Parent();
    shakenRest_ = object.LocalPosition();
    shakenRestWorld_ = object.Position();
    StartRoutine("Shake", Shake());
}

engine::Routine PieceMover::Shake() {
    for (float elapsed = 0.0f; elapsed < kShakeTime;) {
        co_await engine::NextFrame();
        engine::SceneObject* object = shaken_.Get();
        if (!object) co_return;
        if (object->Parent() != shakenParent_.Get()) break;
        elapsed += GetWorld().DeltaTime();
        // Dying away, along the board's x axis; it ends on its exact local pose.
        const float fade = 1.0f - std::min(elapsed / kShakeTime, 1.0f);
        const float offset = kShakeWidth * fade * std::sin(elapsed * kShakesPerSecond * 6.2831853f);
        object->SetPosition(shakenRestWorld_ + glm::vec3(offset, 0.0f, 0.0f));
    }
    StopShake();
}

void PieceMover::StopShake() {
    engine::SceneObject* object = shaken_.Get();
    shaken_ = nullptr;
    if (!object) return;
    StopRoutine("Shake");
    // Exactly where it stood; a second end whose main end has let go of it or taken it back
    // meanwhile goes back to the same place in the world.
    if (object->Parent() == shakenParent_.Get())
        object->SetLocalPosition(shakenRest_);
    else
        object->SetPosition(shakenRestWorld_);
}

void PieceMover::Land(engine::SceneObject& piece, engine::SceneObject& place) {
    engine::Handle<engine::SceneObject> second;
    if (const Portal* pair = piece.GetComponent<Portal>();
        pair && pair->secondEnd && pair->secondEnd->Parent() == &piece)
        second = pair->secondEnd;
    if (second) second->SetParent(nullptr, true);
    const glm::vec3 at = place.Position();
    piece.SetPosition({at.x, kPieceHeight, at.z});
    if (second) second->SetParent(&piece, true);
    // Occupied before the physics step reports the piece entering the place.
    if (auto* floor = place.GetComponent<FloorDetector>()) floor->isEmpty = false;
}

// [SECTION] Release: drop or refuse, and always end the hold cleanly

void PieceMover::Release(const engine::Pointer& pointer) {
    carrying = false;
    const bool struck = Cast(pointer);
    engine::SceneObject* piece = held.Get();
    FloorDetector* floor = struck && StillOnBoard(piece) ? FreeLandingPlace() : nullptr;
    // The piece takes its own tag back first, so that the history knows it for what it is.
    if (heldTag) {
        if (piece) piece->SetTag(*heldTag);
        heldTag.reset();
    }
    if (piece && floor) {
        PlaySound(LevelSound::Drop);
        if (MoveHistory* moves = history.Get()) moves->Dropped(*piece, *hit.transform);
        Land(*piece, *hit.transform);
    }
    // The second end goes back to its main end where it stands; after a refused drop exactly as
    // it stood before, not as a change of parent rounds it.
    if (heldSecondEnd) {
        if (piece) heldSecondEnd->SetParent(piece, true);
        if (piece && !floor && secondEndRest_ && heldSecondEnd->Parent() == piece &&
            piece->ActiveInHierarchy()) {
            heldSecondEnd->SetLocalPosition(secondEndRest_->first);
            heldSecondEnd->RestoreLocalRotation(secondEndRest_->second);
        }
        heldSecondEnd = nullptr;
    }
    secondEndAttached = false;
    held = nullptr;
    ShowMarkers(false);
    if (piece && !floor) Refuse(*piece);
}

} // namespace game
