#include "game/interaction/RotateButton.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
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
    const std::size_t count = std::min(piece->startLaserPosition.size(), piece->startLaserLine.size());
    for (std::size_t i = 0; i < count; ++i)
        if (engine::LineRenderer* line = piece->startLaserLine[i].Get()) line->SetEnabled(on);
}

} // namespace

void RotateButton::OnCreate() {
    level = LevelEvents::Find(GetWorld());
    box = Owner().GetComponent<engine::BoxCollider>();
    ListenWhenReady(*this, box.Get());
    if (Owner().CompareTag(tag::RotateBack))
        PaintDirectionParticles(Owner(), kBackParticles);
    else if (Owner().CompareTag(tag::RotateForward))
        PaintDirectionParticles(Owner(), kForwardParticles);
}

BeamRelay* RotateButton::LinesOwner(const engine::SceneObject& obj, Turned turned) {
    switch (turned) {
    case Turned::Block:
        return obj.GetComponent<RelayBlock>();
    case Turned::MainEnd:
        return obj.GetComponent<Portal>();
    case Turned::SecondEnd:
        return obj.Parent() ? obj.Parent()->GetComponent<Portal>() : nullptr;
    }
    return nullptr;
}

void RotateButton::TakePiece(engine::SceneObject& piece) {
    temp_tag = piece.Tag();
    piece.SetTag(tag::Untagged);
}

void RotateButton::OnTriggerEnter(engine::BoxCollider& other) {
    if (!liveMarker || !liveMarker->ActiveSelf()) return;
    engine::SceneObject& piece = other.Owner();
    // The words are renamed at the moment the piece lands, before it has visibly turned.
    const bool back = vect == kBackAxis;
    if (piece.CompareTag(tag::Reset)) {
        RelayBlock* block = piece.GetComponent<RelayBlock>();
        if (!block) return;
        SwitchLines(block, false);
        const std::size_t count = std::min(block->startLaserPosition.size(), block->sparks.size());
        for (std::size_t i = 0; i < count; ++i)
            if (block->sparks[i]) block->sparks[i]->SetActive(false);
        TakePiece(piece);
        StartRoutine("SetAngle", SetAngle(piece));
        back ? block->ResetSideNameBack() : block->ResetSideName();
    } else if (piece.CompareTag(tag::ResetPortal)) {
        Portal* pair = piece.GetComponent<Portal>();
        if (!pair) return;
        SwitchLines(pair, false);
        TakePiece(piece);
        StartRoutine("SetAngleMainPortal", SetAngleMainPortal(piece));
        back ? pair->ResetSideNameMainPortalBack() : pair->ResetSideNameMainPortal();
    } else if (piece.CompareTag(tag::OutputPortal)) {
        // The second end's parent is its main end, which carries the pair's component.
        Portal* pair = piece.Parent() ? piece.Parent()->GetComponent<Portal>() : nullptr;
        if (!pair) return;
        TakePiece(piece);
        StartRoutine("SetAngleSecondPortal", SetAngleSecondPortal(piece));
        back ? pair->ResetSideNameSecondPortalBack() : pair->ResetSideNameSecondPortal();
    }
}

void RotateButton::TurnBy(engine::SceneObject& obj, float degrees) const {
    obj.SetLocalRotation(obj.LocalRotation() * glm::angleAxis(glm::radians(degrees), glm::normalize(vect)));
}

engine::Routine RotateButton::Turn(engine::Handle<engine::SceneObject> obj, Turned turned) {
    if (LevelEvents* events = level.Get()) events->PlaySound(LevelSound::Turn);
    float turnedAngle = 0.0f;
    engine::Handle<engine::SceneObject> second;
    if (turned == Turned::MainEnd) {
        if (const Portal* pair = obj ? obj->GetComponent<Portal>() : nullptr) second = pair->secondPortal;
        if (second) second->SetParent(nullptr, true);
    }
    for (;;) {
        if (!obj) co_return;
        const float step = rotationSpeed * GetWorld().DeltaTime();
        if (targetAngle < turnedAngle + step) break;
        turnedAngle += step;
        TurnBy(*obj, step);
        co_await engine::NextFrame();
    }
    // The last step turns only what is left, so that the whole turn is exactly `targetAngle`.
    TurnBy(*obj, targetAngle - turnedAngle);
    obj->SetTag(temp_tag);
    if (second) second->SetParent(obj.Get(), true);
    SwitchLines(LinesOwner(*obj, turned), true);
    if (liveMarker) liveMarker->SetActive(false);
    StopParticleLoops(Owner());
    SetEnabled(false);
}

} // namespace game
