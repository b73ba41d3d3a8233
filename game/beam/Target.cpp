#include "game/beam/Target.h"

#include "engine/core/World.h"
#include "game/control/FindLevelController.h"
#include "game/control/LevelController.h"
#include "game/world/PieceCatalogue.h"

namespace game {

void Target::OnCreate() {
    if (Owner().ChildCount() > 0)
        if (auto* sprite = Owner().Child(0).GetComponent<engine::SpriteRenderer>())
            spin_color.emplace_back(sprite);
    for (const auto& sprite : spin_color)
        if (sprite) sprite->color = colour::Grey;
    endLevel = FindLevelController(GetWorld());
}

void Target::ReceiveBeam(std::string_view input_color) {
    if (input_color != hole_color) return;
    StartRoutine("SetYes", SetYes());
    // SetYes has already turned this target white, so the test sees it lit.
    LevelController* level = endLevel.Get();
    if (level && !(level->end && level->end->ActiveSelf())) level->ResetObjects();
}

engine::Routine Target::SetYes() {
    lit = true;
    for (const auto& sprite : spin_color) {
        if (!sprite) continue;
        sprite->color = colour::White;
        if (isSound)
            GetWorld().Tweens().RotateAroundLocalLoop(sprite->Owner(), {0.0f, 0.0f, 1.0f}, 360.0f, 3.0f);
    }
    co_await engine::NextFrame();
    lit = false;
}

void Target::OnStep() {
    if (!lit) {
        for (const auto& sprite : spin_color) {
            if (!sprite) continue;
            sprite->color = colour::Grey;
            if (isSound) GetWorld().Tweens().PauseAll(sprite->Owner());
        }
        StartRoutine("PlaySound", PlaySound());
    } else if (isSound) {
        if (LevelController* level = endLevel.Get()) level->PlaySound(level->end_sound);
        isSound = false;
    }
}

engine::Routine Target::PlaySound() {
    co_await engine::WaitSeconds(0.0);
    if (!lit) isSound = true;
}

} // namespace game
