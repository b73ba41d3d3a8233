#include "game/interaction/RotateButton.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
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
    level = LevelEvents::Find(GetWorld());
    trigger = Owner().GetComponent<engine::BoxCollider>();
    ListenWhenReady(*this, trigger.Get());
    if (Owner().CompareTag(tag::RotateBack))
        PaintDirectionParticles(Owner(), kBackParticles);
    else if (Owner().CompareTag(tag::RotateForward))
        PaintDirectionParticles(Owner(), kForwardParticles);
}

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

void RotateButton::TakePiece(engine::SceneObject& piece) {
    pieceTag = piece.Tag();
    piece.SetTag(tag::Untagged);
}

void RotateButton::OnTriggerEnter(engine::BoxCollider& other) {
    if (!liveMarker || !liveMarker->ActiveSelf()) return;
    engine::SceneObject& piece = other.Owner();
    const ReceiverEnd found = ReceiverOf(piece);
    if (!found.receiver || !Movable(found.role)) return;
    // The button is live (it is spent once the turn is done), so the rule table turns the piece.
    const bool back = turnAxis == kBackAxis;
    const RuleButton button{true, 0, back, false};
    if (OnDrop(button, found.receiver->Rule(found.role).colour) != DropEffect::Turn) return;
    switch (found.role) {
    case PieceRole::Relay:
        SwitchLines(static_cast<BeamRelay*>(found.receiver), false);
        for (const BeamFace& face : static_cast<BeamRelay*>(found.receiver)->faces)
            if (face.spark) face.spark->SetActive(false);
        TakePiece(piece);
        StartRoutine("SetAngle", SetAngle(piece));
        break;
    case PieceRole::PortalMain:
        SwitchLines(static_cast<BeamRelay*>(found.receiver), false);
        TakePiece(piece);
        StartRoutine("SetAngleMainPortal", SetAngleMainPortal(piece));
        break;
    default:
        TakePiece(piece);
        StartRoutine("SetAngleSecondPortal", SetAngleSecondPortal(piece));
        break;
    }
    // The words are renamed at the moment the piece lands, before it has visibly turned.
    found.receiver->Turn(found.role, back);
}

void RotateButton::TurnBy(engine::SceneObject& piece, float degrees) const {
    piece.SetLocalRotation(piece.LocalRotation() *
                           glm::angleAxis(glm::radians(degrees), glm::normalize(turnAxis)));
}

engine::Routine RotateButton::Turn(engine::Handle<engine::SceneObject> piece, Turned turned) {
    if (LevelEvents* events = level.Get()) events->PlaySound(LevelSound::Turn);
    float turnedAngle = 0.0f;
    engine::Handle<engine::SceneObject> second;
    if (turned == Turned::MainEnd) {
        if (const Portal* pair = piece ? piece->GetComponent<Portal>() : nullptr) second = pair->secondEnd;
        if (second) second->SetParent(nullptr, true);
    }
    for (;;) {
        if (!piece) co_return;
        const float step = rotationSpeed * GetWorld().DeltaTime();
        if (targetAngle < turnedAngle + step) break;
        turnedAngle += step;
        TurnBy(*piece, step);
        co_await engine::NextFrame();
    }
    // The last step turns only what is left, so that the whole turn is exactly `targetAngle`.
    TurnBy(*piece, targetAngle - turnedAngle);
    piece->SetTag(pieceTag);
    if (second) second->SetParent(piece.Get(), true);
    SwitchLines(LinesOwner(*piece, turned), true);
    if (liveMarker) liveMarker->SetActive(false);
    ShowSpent(Owner());
    SetEnabled(false);
}

} // namespace game
