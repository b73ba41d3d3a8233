// Loudness of the shipped sounds as heard: every effect and track alone, and the loudest case of
// several effects at once, mixed with the output's headroom and limiter, stay below -1 dBFS.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/MixLimiter.h"
#include "tests/engine/audio/AudioMeasure.h"
#include "tests/support/GameContext.h"

namespace {

constexpr double kCeiling = engine::MixLimiter::kCeiling * 32768.0;

double Peak(std::span<const std::int16_t> samples) {
    double peak = 0.0;
    for (std::int16_t sample : samples)
        peak = std::max(peak, std::abs(static_cast<double>(sample)));
    return peak;
}

const engine::SoundLibrary& Sounds() {
    static support::GameContext context;
    return context.Sounds();
}

TEST(SoundPeaks, EveryClipAloneStaysBelowTheCeiling) {
    const engine::SoundLibrary& sounds = Sounds();
    std::vector<std::string> names = sounds.EffectNames();
    names.insert(names.end(), sounds.TrackNames().begin(), sounds.TrackNames().end());
    ASSERT_GT(names.size(), 10u);
    for (const std::string& name : names) {
        const engine::AudioClip* clip = sounds.Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_LE(Peak(audio_test::Heard(*clip)), kCeiling) << name;
    }
}

// The four loudest effects started on one frame at full volume: summed plainly they would clip;
// mixed as the output mixes them, they stay below the ceiling, and one alone keeps its loudness.
TEST(SoundPeaks, TheLoudestEffectsAtOnceStayBelowTheCeilingAfterMixing) {
    const engine::SoundLibrary& sounds = Sounds();
    std::vector<const engine::AudioClip*> clips;
    for (const std::string& name : sounds.EffectNames())
        clips.push_back(sounds.Find(name));
    std::sort(clips.begin(), clips.end(),
              [](auto* a, auto* b) { return Peak(a->Samples()) > Peak(b->Samples()); });
    clips.resize(4);

    auto mix = [&](std::span<const engine::AudioClip* const> playing, float scale) {
        std::size_t length = 0;
        for (const auto* clip : playing)
            length = std::max(length, clip->Samples().size());
        std::vector<std::int16_t> out(length, 0);
        for (const auto* clip : playing) {
            const auto samples = clip->Samples();
            for (std::size_t i = 0; i < samples.size(); ++i) // saturating, as the mixer adds
                out[i] = static_cast<std::int16_t>(
                    std::clamp(std::lround(out[i] + samples[i] * scale), -32768L, 32767L));
        }
        return out;
    };
    EXPECT_GT(Peak(mix(clips, 1.0f)), kCeiling) << "the case is a loud one";

    engine::MixLimiter limiter(clips[0]->Format().sampleRate);
    std::vector<std::int16_t> heard = mix(clips, limiter.Headroom());
    limiter.Process(heard, clips[0]->Format().channels);
    EXPECT_LE(Peak(heard), kCeiling);

    engine::MixLimiter alone(clips[0]->Format().sampleRate);
    std::vector<std::int16_t> one = mix(std::span(clips).first(1), alone.Headroom());
    alone.Process(one, clips[0]->Format().channels);
    EXPECT_NEAR(Peak(one), Peak(clips[0]->Samples()), 0.03 * Peak(clips[0]->Samples()));
}

} // namespace
