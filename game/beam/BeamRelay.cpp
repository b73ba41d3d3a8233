/*
 * Carries a beam through a piece: TakeBeam records the feed and asks ReceiveBeam, Enter starts the
 * lighting routine, and that casts from the sending faces, where the struck pieces' TakeBeam takes
 * over. A lighting lasts one frame, so the feed must keep arriving, and OnStep has a delayed
 * routine clear lines and sparks once it stops. Faces are filled at creation, before any lighting
 * reads them. A colour swap runs one dissolve on the old piece and one on its replacement, joined
 * by HandOver.
 */
#include "game/beam/BeamRelay.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/control/LevelEvents.h"
#include "game/world/LaunchPoint.h"
#include "game/world/ListPick.h"
#include "game/world/ObjectPool.h"
#include "game/world/PieceCatalogue.h"

namespace game {
namespace {

// Started or stopped by every piece every frame.
const engine::Name kHideSparksRoutine{"SparksFalse"};

} // namespace

void BeamRelay::PaintDissolve(engine::MeshRenderer* renderer, std::string_view colourWord) {
    if (!renderer) return;
    // A colour word that FindColour does not know leaves the material as it was.
    if (const Colour* colour = FindColour(colourWord)) {
        engine::Material& material = renderer->GetMaterial();
        material.SetColor("_EdgeEmission", colour->rgba);
        material.SetColor("_DissolveColor", colour->rgba);
    }
}

void BeamRelay::TakeBeam(const OutgoingBeam& beam, glm::vec3 point, Handing handing, PieceRole role) {
    if (handing == Handing::FromEmitter) {
        if (role == PieceRole::Relay && !lit) StopRoutine(kLightRoutine);
        MoveSpark(beam.spark, point);
    } else {
        MoveSpark(beam.spark, point);
        if (lit) return;
        StopRoutine(kLightRoutine);
    }
    // Set before ReceiveBeam, because the rule reads the direction and Enter and Refuse act on the
    // spark. The early return above keeps the earlier feed's values.
    feedSpark = beam.spark;
    feedDirection = beam.direction;
    ReceiveBeam(beam.colour);
}

Ways BeamRelay::Holes() const {
    Ways holes = 0;
    // One bit per travel row: outputs in rows 0 and 2 give 1 | 4 = 5. A face without a measured
    // output has row -1 and adds nothing.
    for (const BeamFace& face : faces)
        if (const int travel = TravelOf(face.output); travel >= 0)
            holes = static_cast<Ways>(holes | 1 << travel);
    return holes;
}

void BeamRelay::OnEarlyCreate() {
    level = LevelEvents::Find(GetWorld());
    renderer = Owner().GetComponent<engine::MeshRenderer>();
    PaintDissolve(renderer.Get(), colour);
    collider = Owner().GetComponent<engine::BoxCollider>();
    // A launch point without its sparks is no face: it never sends.
    const std::size_t launching = std::min(launchPoints.size(), sparks.size());
    // With 6 launch points and 5 sparks this is 5: the log reports it and Reset keeps the first 4.
    if (launching > BeamFaces::kMost) {
        engine::Log::Write("the piece \"", Owner().GetName(), "\" has ", launching,
                           " launch points with sparks; a piece sends from at most ", BeamFaces::kMost,
                           " sides, so the others never send");
    }
    faces.Reset(launching);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        BeamFace& face = faces[i];
        face.launch = launchPoints[i];
        face.spark = sparks[i];
        if (engine::SceneObject* launch = launchPoints[i].Get())
            face.line = launch->GetComponent<engine::LineRenderer>();
    }
    // Measures from the launch handles, so it has to follow the loop that fills them.
    SetHolesAndDirection();
}

void BeamRelay::SetHolesAndDirection() {
    const glm::vec3 reference = ReferencePosition();
    for (BeamFace& face : faces) {
        // Cleared first, so that a face that cannot be measured now does not keep the words of an
        // earlier stand.
        face.hole = face.output = engine::Name();
        const engine::SceneObject* launch = face.launch.Get();
        if (!launch) continue;
        // A point off the piece on both axes, or on neither, names no face.
        const LaunchWords words = SenderLaunchWords(reference, launch->Position());
        if (words.count != 1) continue;
        face.hole = engine::Name(words.entries[0].hole);
        face.output = engine::Name(words.entries[0].output);
    }
}

void BeamRelay::Enter() {
    // CastAndDispatch shows a spark when no receiver takes the beam but does not hide it when one
    // does, so a spark left from an earlier stop goes out here.
    HideSpark(feedSpark.Get());
    StartRoutine(kLightRoutine, LightAndSend());
}

void BeamRelay::Refuse() {
    ShowSpark(feedSpark.Get());
}

void BeamRelay::OnStep() {
    // A piece lit again within the 0.1 s cancels the pending clearing, so short dark gaps between
    // lightings do not blank its beams.
    if (lit)
        StopRoutine(kHideSparksRoutine);
    else
        StartRoutine(kHideSparksRoutine, HideSparksOnceDark());
}

engine::Routine BeamRelay::LightAndSend() {
    // Set before the casts: a beam that comes back round to this piece finds it lit, and
    // BeamRelay::TakeBeam returns instead of lighting it again without end.
    lit = true;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (!Sends(i)) continue;
        const BeamFace& face = faces[i];
        OutgoingBeam beam;
        beam.launch = face.launch.Get();
        beam.line = face.line.Get();
        beam.spark = face.spark.Get();
        beam.direction = face.output;
        beam.colour = colour;
        beam.ownMainEnd = OwnMainEnd();
        CastAndDispatch(GetWorld(), beam, Handing::FromLitPiece);
    }
    co_await engine::NextFrame();
    lit = false;
}

engine::Routine BeamRelay::HideSparksOnceDark() {
    co_await engine::WaitSeconds(0.1);
    // The piece may have been lit during the wait, and its fresh lines must stay.
    if (lit) co_return;
    for (const BeamFace& face : faces) {
        if (engine::LineRenderer* line = face.line.Get()) {
            // Both ends at one point leave the line no length, so nothing of it is seen.
            line->SetPosition(0, glm::vec3(0.0f));
            line->SetPosition(1, glm::vec3(0.0f));
        }
        HideSpark(face.spark.Get());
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
    StartRoutine("SetDesintegrate", DissolvingOut(std::move(side)));
    SetColliders(false);
    PlayChangeColour();
}

engine::Routine BeamRelay::DissolvingOut(std::string side) {
    for (bool first = true;; first = false) {
        // The first pass skips the test, so at least one step is taken. Starting from 0 and
        // growing by 1/1.5 a second, the amount passes 0.8 after about 1.2 s.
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
    // Stops at the shorter of the two face lists: 4 faces here and 3 there copy 3 pairs.
    if (successor) {
        // The replacement keeps the holes turned the way this piece's holes are turned now.
        for (std::size_t i = 0; i < faces.size() && i < successor->faces.size(); ++i) {
            successor->faces[i].hole = faces[i].hole;
            successor->faces[i].output = faces[i].output;
        }
    }
    SetColliders(true); // it goes back to the pool whole
    if (successor) {
        // Follows the copying of the words, so an override finds the successor's faces already
        // named.
        PlaceReplacement(*successor, side);
        successor->SetColliders(false);
        successor->DissolveIn();
    }
    // Comes last, since the steps above still read this piece's place, faces and colliders.
    ObjectPool::Unspawn(Owner());
}

void BeamRelay::DissolveIn() {
    TakeMaterials();
    // Set outright, whatever amount the component held before, to match the point where the old
    // piece stops dissolving out.
    dissolveAmount = 0.8f;
    StartRoutine("SetDesintegrate_2", DissolvingIn());
    PlayChangeColour();
}

engine::Routine BeamRelay::DissolvingIn() {
    for (bool first = true;; first = false) {
        // Falls from 0.8 to 0 in about 1.2 s; only then do the colliders that HandOver switched
        // off come back.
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
