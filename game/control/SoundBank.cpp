/*
 * Turns a level event into a clip, picking one where the event has a list, and sends it through
 * the clip overload of Play, which hands it to PooledSound with the template object and a
 * lifetime.
 */
#include "game/control/SoundBank.h"

#include "engine/core/World.h"
#include "game/presentation/PooledSound.h"
#include "game/world/ListPick.h"

namespace game {

void SoundBank::OnCreate() {
    // The template is optional: without it nothing is prepared here and Play stays silent.
    if (soundObject) PooledSound::Prepare(*soundObject);
}

void SoundBank::Play(LevelSound sound) {
    switch (sound) {
    case LevelSound::CellCovered:
        return Play(cellCovered);
    case LevelSound::RotateButtonTap:
        return Play(rotateButtonTap);
    case LevelSound::ColourButtonTap:
        return Play(colourButtonTap);
    case LevelSound::EndJingle:
        return PlayOneOf(endJingles);
    case LevelSound::PickUp:
        return Play(pickUp);
    case LevelSound::Drop:
        return Play(drop);
    case LevelSound::Turn:
        return Play(turn);
    case LevelSound::Recolour:
        return PlayOneOf(recolour);
    case LevelSound::Hint:
        return Play(hint);
    case LevelSound::TargetLit:
        return Play(targetLit);
    case LevelSound::Refused:
        return Play(refused);
    }
}

void SoundBank::Play(engine::AudioClipRef clip) {
    if (soundObject) PooledSound::PlaySound(*this, *soundObject, clip, kSoundLifetime);
}

void SoundBank::PlayOneOf(const std::vector<engine::AudioClipRef>& clips) {
    // Checked first because an empty list has no element to pick.
    if (!clips.empty()) Play(clips[PickIndex(GetWorld().GetRandom(), clips.size())]);
}

} // namespace game
