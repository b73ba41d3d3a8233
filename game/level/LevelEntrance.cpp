#include "game/level/LevelEntrance.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/beam/Emitter.h"
#include "game/interaction/ReadyDelay.h"
#include "game/level/Entrance.h"
#include "game/world/PieceNames.h"
#include "game/world/Tags.h"

namespace game {

void LevelEntrance::OnEarlyCreate() {
    // Silenced before any creation runs: an emitter created first would otherwise start up during
    // the entrance and read its beam direction from a launch point that is still shrunk to nothing.
    if (!IsEmitterName(Owner().GetName())) return;
    if (auto* laser = Owner().GetComponent<Emitter>()) {
        if (laser->sparks) laser->sparks->SetActive(false);
        laser->SetEnabled(false);
    }
}

void LevelEntrance::OnCreate() {
    engine::SceneObject& object = Owner();
    startPosition = object.Position();
    startScale = object.LocalScale();
    startAngles = object.LocalEulerAngles();
    const int style = GetWorld().GetRandom().Range(0, kEntranceStyles);
    if (object.CompareTag(tag::FloorCell)) SpinIn(object, startAngles);
    PlayEntrance(object, style, startPosition, startScale);
    if (IsEmitterName(object.GetName())) StartRoutine("SetLaser", SwitchEmitterOnAfterReadyDelay());
    if (auto* box = object.GetComponent<engine::BoxCollider>()) {
        box->SetEnabled(false);
        StartRoutine("SetCollider", SwitchOnAfterReadyDelay(box));
    }
}

engine::Routine LevelEntrance::SwitchEmitterOnAfterReadyDelay() {
    engine::Handle<Emitter> laser = Owner().GetComponent<Emitter>();
    if (!laser) co_return;
    co_await engine::WaitSeconds(kReadyDelay);
    if (!laser) co_return;
    if (laser->sparks) laser->sparks->SetActive(true);
    laser->SetEnabled(true);
}

} // namespace game
