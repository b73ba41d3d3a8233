/*
 * Lights a target for one frame per matching beam and greys it when the beams stop. SetLaserMethod
 * starts SetYes, which raises `isWork` until the next frame, and OnStep reads that flag. `isSound`
 * is the latch between them: raised while dark, it lets one lighting start the spin and play the
 * sound, and is then lowered.
 */
#include "game/beam/EndComponent3D.h"

#include "engine/core/World.h"
#include "game/beam/LevelController.h"
#include "game/control/UIScript.h"
#include "game/world/Colours.h"

namespace game {

void EndComponent3D::OnCreate() {
    if (Owner().ChildCount() > 0)
        if (auto* sprite = Owner().Child(0).GetComponent<engine::SpriteRenderer>()) spin_color.emplace_back(sprite);
    for (const auto& sprite : spin_color)
        if (sprite) sprite->color = colour::Grey;
    endLevel = FindLevelController(GetWorld());
}

void EndComponent3D::SetLaserMethod(std::string_view input_color) {
    if (input_color != hole_color) return;
    StartRoutine("SetYes", SetYes());
    // SetYes has already turned this target white, so the test sees it lit.
    UIScript* level = endLevel.Get();
    // The board is checked only while the controller's `end` object is missing or inactive.
    if (level && !(level->end && level->end->ActiveSelf())) level->ResetObjects();
}

engine::Routine EndComponent3D::SetYes() {
    isWork = true;
    for (const auto& sprite : spin_color) {
        if (!sprite) continue;
        sprite->color = colour::White;
        // Only an armed target starts a spin; otherwise a held beam would add another rotation at
        // each lighting.
        if (isSound) GetWorld().Tweens().RotateAroundLocalLoop(sprite->Owner(), {0.0f, 0.0f, 1.0f}, 360.0f, 3.0f);
    }
    co_await engine::NextFrame();
    isWork = false;
}

void EndComponent3D::OnStep() {
    if (!isWork) {
        for (const auto& sprite : spin_color) {
            if (!sprite) continue;
            sprite->color = colour::Grey;
            // The spin is paused only once PlaySound has armed the target again, not in the first
            // dark step after a lighting.
            if (isSound) GetWorld().Tweens().PauseAll(sprite->Owner());
        }
        StartRoutine("PlaySound", PlaySound());
    } else if (isSound) {
        if (UIScript* level = endLevel.Get()) level->InstSound(level->end_sound);
        isSound = false;
    }
}

engine::Routine EndComponent3D::PlaySound() {
    co_await engine::WaitSeconds(0.0);
    // Tested again after the wait, so a target relit in the meantime is not armed and its sound
    // does not repeat.
    if (!isWork) isSound = true;
}

} // namespace game
