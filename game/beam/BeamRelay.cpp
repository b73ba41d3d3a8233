#include "game/beam/BeamRelay.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/control/LevelEvents.h"
#include "game/world/LaunchPoint.h"
#include "game/world/ListPick.h"
#include "game/world/ObjectPool.h"
#include "game/world/PieceCatalogue.h"

namespace game {

void BeamRelay::PaintDissolve(engine::MeshRenderer* renderer, std::string_view colourWord) {
    if (!renderer) return;
    if (const Colour* colour = FindColour(colourWord)) {
        engine::Material& material = renderer->GetMaterial();
        material.SetColor("_EdgeEmission", colour->rgba);
        material.SetColor("_DissolveColor", colour->rgba);
    }
}

void BeamRelay::OnEarlyCreate() {
    level = LevelEvents::Find(GetWorld());
    renderer = Owner().GetComponent<engine::MeshRenderer>();
    PaintDissolve(renderer.Get(), colour);
    collider = Owner().GetComponent<engine::BoxCollider>();
    for (const auto& launch : launchPoints)
        beamLines.emplace_back(launch ? launch->GetComponent<engine::LineRenderer>() : nullptr);
    SetHolesAndDirection();
}

void BeamRelay::SetHolesAndDirection() {
    const glm::vec3 reference = ReferencePosition();
    for (const auto& launch : launchPoints) {
        if (!launch) continue;
        for (const LaunchWord& word : SenderLaunchWords(reference, launch->Position())) {
            holes.emplace_back(word.hole);
            outputDirections.emplace_back(word.output);
        }
    }
}

std::size_t BeamRelay::FaceCount() const {
    return std::min(
        {launchPoints.size(), beamLines.size(), sparks.size(), holes.size(), outputDirections.size()});
}

void BeamRelay::Enter() {
    HideSpark(feedSpark.Get());
    StartRoutine("SetLaser", SetLaser());
}

void BeamRelay::Refuse() {
    ShowSpark(feedSpark.Get());
}

void BeamRelay::OnStep() {
    if (lit)
        StopRoutine("SparksFalse");
    else
        StartRoutine("SparksFalse", SparksFalse());
}

engine::Routine BeamRelay::SetLaser() {
    lit = true;
    const std::size_t faces = FaceCount();
    for (std::size_t i = 0; i < faces; ++i) {
        if (!Sends(i)) continue;
        OutgoingBeam beam;
        beam.launch = launchPoints[i].Get();
        beam.line = beamLines[i].Get();
        beam.spark = sparks[i].Get();
        beam.direction = outputDirections[i];
        beam.colour = colour;
        beam.ownMainEnd = OwnMainEnd();
        CastAndDispatch(GetWorld(), beam, Handing::FromLitPiece);
    }
    co_await engine::NextFrame();
    lit = false;
}

engine::Routine BeamRelay::SparksFalse() {
    co_await engine::WaitSeconds(0.1);
    if (lit) co_return;
    const std::size_t faces = std::min({beamLines.size(), sparks.size()});
    for (std::size_t i = 0; i < faces; ++i) {
        if (engine::LineRenderer* line = beamLines[i].Get()) {
            line->SetPosition(0, glm::vec3(0.0f));
            line->SetPosition(1, glm::vec3(0.0f));
        }
        HideSpark(sparks[i].Get());
    }
}

void BeamRelay::SetColliders(bool enabled) {
    if (collider) collider->SetEnabled(enabled);
}

void BeamRelay::SetDissolve(float amount) {
    if (renderer) renderer->GetMaterial().SetFloat("_DisintegrateAmount", amount);
}

void BeamRelay::TakeMaterials() {
    renderer = Owner().GetComponent<engine::MeshRenderer>();
}

void BeamRelay::PlayChangeColour() {
    if (LevelEvents* events = level.Get()) events->PlaySound(LevelSound::Recolour);
}

void BeamRelay::StartSwap(std::string side) {
    StartRoutine("SetDesintegrate", SetDesintegrate(std::move(side)));
    SetColliders(false);
    PlayChangeColour();
}

engine::Routine BeamRelay::SetDesintegrate(std::string side) {
    for (bool first = true;; first = false) {
        if (!first && dissolveAmount > 0.8f) {
            HandOver(side);
            co_return;
        }
        dissolveAmount += GetWorld().DeltaTime() / 1.5f;
        SetDissolve(dissolveAmount);
        co_await engine::NextFrame();
    }
}

void BeamRelay::HandOver(const std::string& side) {
    if (!replacement) return;
    engine::SceneObject& copy = ObjectPool::Spawn(*replacement, Owner().Position(), Owner().Rotation());
    BeamRelay* successor = copy.GetComponent<BeamRelay>();
    if (successor) {
        // The replacement keeps the holes turned the way this piece's holes are turned now.
        for (std::size_t i = 0; i < holes.size() && i < successor->holes.size(); ++i) {
            successor->holes[i] = holes[i];
            if (i < outputDirections.size() && i < successor->outputDirections.size())
                successor->outputDirections[i] = outputDirections[i];
        }
    }
    SetColliders(true); // it goes back to the pool whole
    if (successor) {
        PlaceReplacement(*successor, side);
        successor->SetColliders(false);
        successor->startDesint_2();
    }
    ObjectPool::Unspawn(Owner());
}

void BeamRelay::startDesint_2() {
    TakeMaterials();
    dissolveAmount = 0.8f;
    StartRoutine("SetDesintegrate_2", SetDesintegrate_2());
    PlayChangeColour();
}

engine::Routine BeamRelay::SetDesintegrate_2() {
    for (bool first = true;; first = false) {
        if (!first && dissolveAmount <= 0.0f) {
            SetColliders(true);
            co_return;
        }
        dissolveAmount -= GetWorld().DeltaTime() / 1.5f;
        SetDissolve(dissolveAmount);
        co_await engine::NextFrame();
    }
}

} // namespace game
