#include "game/beam/BeamRelay.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/world/Colours.h"
#include "game/world/LaunchPoint.h"

namespace game {

void BeamRelay::PaintDissolve(engine::MeshRenderer* renderer, std::string_view colourWord) {
    if (!renderer) return;
    if (std::optional<ColourEntry> colour = FindColour(colourWord)) {
        engine::Material& material = renderer->GetMaterial();
        material.SetColor("_EdgeEmission", colour->rgba);
        material.SetColor("_DissolveColor", colour->rgba);
    }
}

void BeamRelay::OnEarlyCreate() {
    mat = Owner().GetComponent<engine::MeshRenderer>();
    PaintDissolve(mat.Get(), laser_color);
    box = Owner().GetComponent<engine::BoxCollider>();
    for (const auto& launch : startLaserPosition)
        startLaserLine.emplace_back(launch ? launch->GetComponent<engine::LineRenderer>() : nullptr);
    SetHolesAndDirection();
}

void BeamRelay::SetHolesAndDirection() {
    const glm::vec3 reference = ReferencePosition();
    for (const auto& launch : startLaserPosition) {
        if (!launch) continue;
        for (const LaunchWord& word : SenderLaunchWords(reference, launch->Position())) {
            holes.emplace_back(word.hole);
            direction_output.emplace_back(word.output);
        }
    }
}

std::size_t BeamRelay::FaceCount() const {
    return std::min({startLaserPosition.size(), startLaserLine.size(), sparks.size(), holes.size(),
                     direction_output.size()});
}

void BeamRelay::Enter() {
    HideSpark(spark.Get());
    StartRoutine("SetLaser", SetLaser());
}

void BeamRelay::Refuse() { ShowSpark(spark.Get()); }

void BeamRelay::OnStep() {
    if (isWork) StopRoutine("SparksFalse");
    else StartRoutine("SparksFalse", SparksFalse());
}

engine::Routine BeamRelay::SetLaser() {
    isWork = true;
    const std::size_t faces = FaceCount();
    for (std::size_t i = 0; i < faces; ++i) {
        if (!Sends(i)) continue;
        OutgoingBeam beam;
        beam.launch = startLaserPosition[i].Get();
        beam.line = startLaserLine[i].Get();
        beam.spark = sparks[i].Get();
        beam.direction = direction_output[i];
        beam.colour = laser_color;
        beam.ownMainEnd = OwnMainEnd();
        CastAndDispatch(GetWorld(), beam, Handing::FromLitPiece);
    }
    co_await engine::NextFrame();
    isWork = false;
}

engine::Routine BeamRelay::SparksFalse() {
    co_await engine::WaitSeconds(0.1);
    if (isWork) co_return;
    const std::size_t faces = std::min({startLaserLine.size(), sparks.size()});
    for (std::size_t i = 0; i < faces; ++i) {
        if (engine::LineRenderer* line = startLaserLine[i].Get()) {
            line->SetPosition(0, glm::vec3(0.0f));
            line->SetPosition(1, glm::vec3(0.0f));
        }
        HideSpark(sparks[i].Get());
    }
}

} // namespace game
