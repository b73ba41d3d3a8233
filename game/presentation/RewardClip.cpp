/*
 * Animates the reward clip from one clock, elapsed_, which OnStep advances and Draw turns into
 * beam widths, pulse, progress bar and countdown. OnCreate must store the authored widths before
 * the first Draw, since Draw overwrites them. Close reports to the service whether the clock
 * reached the end.
 */
#include "game/presentation/RewardClip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/services/LocalRewardedVideo.h"

namespace game {

namespace {
constexpr float kBeamGrowTime = 0.5f;
constexpr float kBeamStagger = 0.35f;
constexpr float kPulseSpeed = 6.0f;
} // namespace

void RewardClip::OnCreate() {
    beamWidths_.clear();
    // Entries match beams by index; an empty handle still takes a slot, so beams must keep its
    // length and order afterwards.
    for (const auto& beam : beams)
        beamWidths_.push_back(beam ? beam->sizeDelta.x : 0.0f);
    progressWidth_ = progress ? progress->sizeDelta.x : 0.0f;
    elapsed_ = 0.0f;
    if (closeControl) closeControl->SetActive(false);
    if (sound) sound->Play();
    Draw();
}

void RewardClip::OnStep() {
    if (elapsed_ >= length) return;
    // Capped at length, so the end tests here and in Close hold exactly.
    elapsed_ = std::min(length, elapsed_ + GetWorld().DeltaTime());
    Draw();
    if (elapsed_ >= length && closeControl) closeControl->SetActive(true);
}

void RewardClip::Draw() {
    for (std::size_t i = 0; i < beams.size(); ++i) {
        if (!beams[i]) continue;
        // Beam 2 starts at 0.7 s and is full at 1.2 s; the clamp holds it at zero before and at
        // full width after.
        const float grown = std::clamp((elapsed_ - kBeamStagger * float(i)) / kBeamGrowTime, 0.0f, 1.0f);
        beams[i]->sizeDelta.x = beamWidths_[i] * grown;
        if (auto* image = beams[i]->Owner().GetComponent<engine::Image>())
            image->color.a = 0.65f + 0.35f * std::sin(kPulseSpeed * elapsed_ + float(i));
    }
    if (progress) progress->sizeDelta.x = progressWidth_ * (length > 0.0f ? elapsed_ / length : 1.0f);
    if (countdown) {
        // Rounds up: 4.2 s left shows 5, and the text empties at the end.
        const int left = static_cast<int>(std::ceil(length - elapsed_));
        countdown->text = left > 0 ? std::to_string(left) : "";
    }
}

void RewardClip::Close() {
    if (sound) sound->Stop();
    if (auto* service = GetWorld().GetService<engine::LocalRewardedVideo>())
        service->ClipClosed(elapsed_ >= length);
}

} // namespace game
