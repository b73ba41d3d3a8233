#include "game/beam/Target.h"

#include "engine/core/World.h"
#include "game/control/LevelEvents.h"
#include "game/world/PieceCatalogue.h"

namespace game {
namespace {

// Started at every lighting and in every unlit frame.
const engine::Name kLightUpRoutine{"SetYes"};
const engine::Name kPlaySoundRoutine{"PlaySound"};

} // namespace

void Target::OnCreate() {
    if (Owner().ChildCount() > 0) indicator = Owner().Child(0).GetComponent<engine::SpriteRenderer>();
    level = LevelEvents::Find(GetWorld());
    if (engine::SpriteRenderer* sprite = indicator.Get()) {
        ringScale = sprite->Owner().LocalScale();
        Paint(*sprite, colour::Grey);
    }
}

void Target::TakeBeam(const OutgoingBeam& beam, glm::vec3, Handing, PieceRole) {
    HideSpark(beam.spark);
    ReceiveBeam(beam.colour);
}

void Target::ReceiveBeam(std::string_view beamColour) {
    if (!Pass(Rule(PieceRole::Target), ColourIndex(beamColour), -1).accepted) return;
    StartRoutine(kLightUpRoutine, LightUp());
    // LightUp has already turned this target white, so the test sees it lit.
    if (LevelEvents* events = level.Get(); events && !events->EndPanelShown())
        events->TestCompletionAfterPainting();
}

engine::Routine Target::LightUp() {
    lit = true;
    if (engine::SpriteRenderer* sprite = indicator.Get()) {
        Paint(*sprite, colour::White);
        if (armed)
            GetWorld().Tweens().RotateAroundLocalLoop(sprite->Owner(), {0.0f, 0.0f, 1.0f}, 360.0f, 3.0f);
    }
    co_await engine::NextFrame();
    lit = false;
}

void Target::OnStep() {
    if (!lit) {
        if (engine::SpriteRenderer* sprite = indicator.Get()) {
            Paint(*sprite, colour::Grey);
            if (armed) GetWorld().Tweens().PauseAll(sprite->Owner());
        }
        StartRoutine(kPlaySoundRoutine, PlaySound());
    } else if (armed) {
        if (LevelEvents* events = level.Get()) events->PlaySound(LevelSound::TargetLit);
        if (engine::SpriteRenderer* sprite = indicator.Get())
            StartRoutine("Burst", Burst(engine::Handle<engine::SceneObject>(sprite->Owner())));
        armed = false;
    }
}

void Target::Paint(engine::SpriteRenderer& indicator, glm::vec4 paint) {
    // The level has been told of every colour the indicator took, so a lighting that finds it
    // white already has nothing to tell (and spares the level a look-up on a large board).
    if (indicator.color == paint) return;
    indicator.color = paint;
    if (LevelEvents* events = level.Get()) events->IndicatorPainted(indicator, indicatorPlace);
}

engine::Routine Target::PlaySound() {
    co_await engine::WaitSeconds(0.0);
    if (!lit) armed = true;
}

engine::Routine Target::Burst(engine::Handle<engine::SceneObject> ring) {
    // Up fast and down slower; set frame by frame, as the ring's spin tween is paused when unlit.
    for (float t = 0.0f; t < kBurstSeconds && ring; t += GetWorld().DeltaTime()) {
        const float share = t / kBurstSeconds;
        const float swell = share < 0.3f ? share / 0.3f : 1.0f - (share - 0.3f) / 0.7f;
        ring->SetLocalScale(ringScale * (1.0f + (kBurstScale - 1.0f) * swell));
        co_await engine::NextFrame();
    }
    if (ring) ring->SetLocalScale(ringScale);
}

} // namespace game
