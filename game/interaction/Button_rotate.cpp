/*
 * Turns a piece that lands on the button by targetAngle, over several frames, and then retires the
 * button. OnTriggerEnter tells the three kinds of piece apart by tag, takes the tag away, starts
 * the turning routine and renames the sides. Turn then does the motion, gives the tag back and
 * switches the beam lines on. The tag waits in temp_tag meanwhile, and an inactive mat turns
 * further pieces away.
 */
#include "game/interaction/Button_rotate.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "game/beam/LevelController.h"
#include "game/beam/ManySides3D.h"
#include "game/beam/Portal3D.h"
#include "game/interaction/ButtonLook.h"
#include "game/interaction/ReadyDelay.h"
#include "game/world/Tags.h"

namespace game {

namespace {

// The two lists may differ in length, so just the indices present in both are switched.
void SwitchLines(BeamRelay* piece, bool on) {
    if (!piece) return;
    const std::size_t count = std::min(piece->startLaserPosition.size(), piece->startLaserLine.size());
    for (std::size_t i = 0; i < count; ++i)
        if (engine::LineRenderer* line = piece->startLaserLine[i].Get()) line->SetEnabled(on);
}

} // namespace

void Button_rotate::OnCreate() {
    level = FindLevelController(GetWorld());
    box = Owner().GetComponent<engine::BoxCollider>();
    ListenWhenReady(*this, box.Get());
    if (Owner().CompareTag(tag::RotateBack)) PaintDirectionParticles(Owner(), kBackParticles);
    else if (Owner().CompareTag(tag::RotateForward)) PaintDirectionParticles(Owner(), kForwardParticles);
}

// Finds the component that holds the lines of the turned object. A second end has none of its own,
// so its parent is asked.
BeamRelay* Button_rotate::LinesOwner(const engine::SceneObject& obj, Turned turned) {
    switch (turned) {
    case Turned::Block: return obj.GetComponent<ManySides3D>();
    case Turned::MainEnd: return obj.GetComponent<Portal3D>();
    case Turned::SecondEnd: return obj.Parent() ? obj.Parent()->GetComponent<Portal3D>() : nullptr;
    }
    return nullptr;
}

// Without its tag the piece is neither movable nor a landing place while it turns. Callers must
// have finished comparing tags by now, and Turn puts the saved one back.
void Button_rotate::TakePiece(engine::SceneObject& piece) {
    temp_tag = piece.Tag();
    piece.SetTag(tag::Untagged);
}

void Button_rotate::OnTriggerEnter(engine::BoxCollider& other) {
    if (!mat || !mat->ActiveSelf()) return;
    engine::SceneObject& piece = other.Owner();
    // The words are renamed at the moment the piece lands, before it has visibly turned.
    const bool back = vect == kBackAxis;
    if (piece.CompareTag(tag::Reset)) {
        ManySides3D* block = piece.GetComponent<ManySides3D>();
        if (!block) return;
        SwitchLines(block, false);
        const std::size_t count = std::min(block->startLaserPosition.size(), block->sparks.size());
        for (std::size_t i = 0; i < count; ++i)
            if (block->sparks[i]) block->sparks[i]->SetActive(false);
        TakePiece(piece);
        StartRoutine("SetAngle", SetAngle(piece));
        back ? block->ResetSideNameBack() : block->ResetSideName();
    } else if (piece.CompareTag(tag::ResetPortal)) {
        Portal3D* pair = piece.GetComponent<Portal3D>();
        if (!pair) return;
        SwitchLines(pair, false);
        TakePiece(piece);
        StartRoutine("SetAngleMainPortal", SetAngleMainPortal(piece));
        back ? pair->ResetSideNameMainPortalBack() : pair->ResetSideNameMainPortal();
    } else if (piece.CompareTag(tag::OutputPortal)) {
        // The second end's parent is its main end, which carries the pair's component.
        Portal3D* pair = piece.Parent() ? piece.Parent()->GetComponent<Portal3D>() : nullptr;
        if (!pair) return;
        TakePiece(piece);
        StartRoutine("SetAngleSecondPortal", SetAngleSecondPortal(piece));
        back ? pair->ResetSideNameSecondPortalBack() : pair->ResetSideNameSecondPortal();
    }
}

// Multiplying on the right turns the object about its own local axis. vect must not be zero, as it
// is normalised here.
void Button_rotate::TurnBy(engine::SceneObject& obj, float degrees) const {
    obj.SetLocalRotation(obj.LocalRotation() * glm::angleAxis(glm::radians(degrees), glm::normalize(vect)));
}

// Adds whole steps while they fit and finishes with the remainder. With a target of 90 and steps
// of 40 degrees it turns 40, 40 and then 10. rotationSpeed must be positive for the loop to reach
// its end.
engine::Routine Button_rotate::Turn(engine::Handle<engine::SceneObject> obj, Turned turned) {
    if (UIScript* controller = level.Get()) controller->InstSound(controller->change_rotate);
    float turnedAngle = 0.0f;
    engine::Handle<engine::SceneObject> second;
    // The second end is detached so that the main end's turn does not swing it round, and is
    // attached again after the last step.
    if (turned == Turned::MainEnd) {
        if (const Portal3D* pair = obj ? obj->GetComponent<Portal3D>() : nullptr) second = pair->secondPortal;
        if (second) second->SetParent(nullptr, true);
    }
    for (;;) {
        // Checked anew each frame, because the piece can disappear during the wait.
        if (!obj) co_return;
        const float step = rotationSpeed * GetWorld().DeltaTime();
        if (targetAngle < turnedAngle + step) break;
        turnedAngle += step;
        TurnBy(*obj, step);
        co_await engine::NextFrame();
    }
    // The last step turns only what is left, so that the whole turn is exactly `targetAngle`.
    TurnBy(*obj, targetAngle - turnedAngle);
    // The tag returns after the last step, so the piece can be picked up again only in its final
    // position.
    obj->SetTag(temp_tag);
    if (second) second->SetParent(obj.Get(), true);
    SwitchLines(LinesOwner(*obj, turned), true);
    if (mat) mat->SetActive(false);
    StopParticleLoops(Owner());
    SetEnabled(false);
}

} // namespace game
