/*
 * Turns a piece dropped on the button by one step and carries out the undo of that turn. Entering
 * the trigger and undoing share one path: StartTurn darkens the beams and takes the tag, a routine
 * running Turn rotates the piece frame by frame, and the receiver's faces are relabelled at once.
 * Turn then gives back the tag and beams and leaves the button spent, or live after an undo. The
 * two directions differ in turnAxis, which Face sets together with the tag, arrow and particles.
 */
#include "game/interaction/RotateButton.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/beam/BeamReceiver.h"
#include "game/beam/Portal.h"
#include "game/beam/RelayBlock.h"
#include "game/control/LevelEvents.h"
#include "game/interaction/ButtonLook.h"
#include "game/interaction/ReadyDelay.h"
#include "game/world/Tags.h"

namespace game {

namespace {

void SwitchLines(BeamRelay* piece, bool on) {
    if (!piece) return;
    for (const BeamFace& face : piece->faces)
        if (engine::LineRenderer* line = face.line.Get()) line->SetEnabled(on);
}

} // namespace

void RotateButton::OnCreate() {
    PrepareLook(Owner());
    level = LevelEvents::Find(GetWorld());
    trigger = Owner().GetComponent<engine::BoxCollider>();
    ListenWhenReady(*this, trigger.Get());
    if (Owner().CompareTag(tag::RotateBack))
        PaintDirectionParticles(Owner(), kBackParticles);
    else if (Owner().CompareTag(tag::RotateForward))
        PaintDirectionParticles(Owner(), kForwardParticles);
}

// A second end finds its pair through its parent, so it must hang under the main end when this is
// asked. Null is a valid answer, which SwitchLines ignores.
BeamRelay* RotateButton::LinesOwner(const engine::SceneObject& piece, Turned turned) {
    switch (turned) {
    case Turned::Block:
        return piece.GetComponent<RelayBlock>();
    case Turned::MainEnd:
        return piece.GetComponent<Portal>();
    case Turned::SecondEnd:
        return piece.Parent() ? piece.Parent()->GetComponent<Portal>() : nullptr;
    }
    return nullptr;
}

// There is room for one tag, so a button can turn one piece at a time; Turn puts the tag back at
// the end.
void RotateButton::TakePiece(engine::SceneObject& piece) {
    pieceTag = piece.Tag();
    piece.SetTag(tag::Untagged);
}

// Callers have already checked that the piece has a receiver and a movable role, so the casts rely
// on that. A second end leaves its pair's lines as they are.
void RotateButton::StartTurn(engine::SceneObject& piece, PieceRole role) {
    const ReceiverEnd found = ReceiverOf(piece);
    if (role != PieceRole::PortalSecond) SwitchLines(static_cast<BeamRelay*>(found.receiver), false);
    if (role == PieceRole::Relay)
        for (const BeamFace& face : static_cast<BeamRelay*>(found.receiver)->faces)
            if (face.spark) face.spark->SetActive(false);
    TakePiece(piece);
}

void RotateButton::OnTriggerEnter(engine::BoxCollider& other) {
    if (!Live()) return;
    engine::SceneObject& piece = other.Owner();
    const ReceiverEnd found = ReceiverOf(piece);
    if (!found.receiver || !Movable(found.role)) return;
    // The button is live (it is spent once the turn is done), so the rule table turns the piece.
    const bool back = FacesBack();
    const RuleButton button{true, 0, back, false};
    // Any effect other than Turn leaves the piece untouched, with its tag and beams as they were.
    if (OnDrop(button, found.receiver->Rule(found.role).colour) != DropEffect::Turn) return;
    StartTurn(piece, found.role);
    switch (found.role) {
    case PieceRole::Relay:
        StartRoutine("SetAngle", SetAngle(piece));
        break;
    case PieceRole::PortalMain:
        StartRoutine("SetAngleMainPortal", SetAngleMainPortal(piece));
        break;
    default:
        StartRoutine("SetAngleSecondPortal", SetAngleSecondPortal(piece));
        break;
    }
    // The words are renamed at the moment the piece lands, before it has visibly turned.
    found.receiver->Turn(found.role, back);
}

void RotateButton::TurnBack(engine::SceneObject& piece, bool back) {
    const ReceiverEnd found = ReceiverOf(piece);
    if (!found.receiver || !Movable(found.role)) return;
    // Face comes first because Turn reads turnAxis: a back turn of +90 degrees about (0, 0, 1) is
    // undone by -90 about that same axis, and the labels by the opposite map.
    Face(back);
    StartTurn(piece, found.role);
    const Turned turned = found.role == PieceRole::Relay        ? Turned::Block
                          : found.role == PieceRole::PortalMain ? Turned::MainEnd
                                                                : Turned::SecondEnd;
    StartRoutine("TurnBack", Turn(piece, turned, true));
    found.receiver->Turn(found.role, !back);
}

bool RotateButton::Turning() const {
    // These must match the names passed to StartRoutine, or a running turn goes unnoticed.
    for (const char* name : {"SetAngle", "SetAngleMainPortal", "SetAngleSecondPortal", "TurnBack"})
        if (PendingRoutines(name) > 0) return true;
    return false;
}

void RotateButton::Face(bool back) {
    if (Owner().ChildCount() > 0)
        if (auto* arrow = Owner().Child(0).GetComponent<engine::SpriteRenderer>())
            arrow->flipX = ArrowMirrored(back);
    Owner().SetTag(back ? tag::RotateBack : tag::RotateForward);
    turnAxis = back ? kBackAxis : kForwardAxis;
    PaintDirectionParticles(Owner(), back ? kBackParticles : kForwardParticles);
}

void RotateButton::TurnBy(engine::SceneObject& piece, float degrees) const {
    // Multiplying on the right applies the turn in the piece's own frame, whatever way it already
    // faces.
    piece.SetLocalRotation(piece.LocalRotation() *
                           glm::angleAxis(glm::radians(degrees), glm::normalize(turnAxis)));
}

engine::Routine RotateButton::Turn(engine::Handle<engine::SceneObject> piece, Turned turned, bool backwards) {
    if (LevelEvents* events = level.Get()) events->PlaySound(LevelSound::Turn);
    const float sign = backwards ? -1.0f : 1.0f;
    float turnedAngle = 0.0f;
    engine::Handle<engine::SceneObject> second;
    if (turned == Turned::MainEnd) {
        if (const Portal* pair = piece ? piece->GetComponent<Portal>() : nullptr) second = pair->secondEnd;
        // A child would swing round with its parent, so the second end is detached until the turn
        // is over.
        if (second) second->SetParent(nullptr, true);
    }
    for (;;) {
        if (!piece) co_return;
        const float step = rotationSpeed * GetWorld().DeltaTime();
        // At 100 degrees per second and 0.016 s frames a step is 1.6: after 56 steps the angle is
        // 89.6, the next would pass 90, and 0.4 is left for the last step. A frame longer than 0.9
        // s does the whole turn at once.
        if (targetAngle < turnedAngle + step) break;
        turnedAngle += step;
        TurnBy(*piece, sign * step);
        co_await engine::NextFrame();
    }
    // The last step turns only what is left, so that the whole turn is exactly `targetAngle`.
    TurnBy(*piece, sign * (targetAngle - turnedAngle));
    piece->SetTag(pieceTag);
    if (second) second->SetParent(piece.Get(), true);
    SwitchLines(LinesOwner(*piece, turned), true);
    if (backwards) {
        if (liveMarker) liveMarker->SetActive(true);
        ShowLive(Owner());
        SetEnabled(true);
        co_return;
    }
    // Live() stays true until this point, so during the turn it is Turning() that tells the button
    // is busy.
    if (liveMarker) liveMarker->SetActive(false);
    ShowSpent(Owner());
    SetEnabled(false);
}

} // namespace game
