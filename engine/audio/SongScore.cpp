/*
 * Turns a score's events, voices and format, which must be filled in first, into the numbers a
 * stream plays by. Level, echo and fade become factors and frame counts. A sweep over the tones'
 * starts and ends then finds how many sound together, which SongStream uses to size its pool.
 */
#include "engine/audio/SongScore.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/SongStream.h"

namespace engine {

void SongScore::Finish(SongLevel level, float gain, const Echo& echo, double fadeSeconds) {
    const int rate = std::max(format.sampleRate, 1);
    byStart.resize(events.size());
    for (std::size_t i = 0; i < events.size(); ++i)
        byStart[i] = static_cast<std::uint32_t>(i);
    std::stable_sort(byStart.begin(), byStart.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return events[a].start < events[b].start; });

    frames = level.frames;
    // Brings the loudest sample to the gain: a peak of 2.0 with gain 0.5 gives 0.25.
    scale = level.loudest > 0.0f ? std::clamp(gain, 0.0f, 1.0f) / level.loudest : 1.0f;
    // Half the clip at most, so the two ramps cannot overlap.
    fadeFrames = std::min(frames / 2, static_cast<std::size_t>(std::max(fadeSeconds, 0.0) * rate));
    echoFeedback = std::clamp(echo.feedback, 0.0f, 0.9f);
    echoDelay = static_cast<std::size_t>(std::llround(std::max(echo.delay, 0.0f) * rate));
    if (echoFeedback <= 0.0f || events.empty()) echoDelay = 0;
    echoDamping = echo.damping > 0.0f ? synth::OnePoleCoefficient(echo.damping, rate) : 1.0f;

    // A stream holds a tone from the stretch its first frame falls in to the stretch of its last,
    // so a tone counts from one stretch before its start.
    std::vector<std::pair<std::int64_t, int>> edges;
    edges.reserve(events.size() * 2);
    for (const Event& event : events) {
        edges.emplace_back(event.start - SongStream::kStretchFrames, 1);
        edges.emplace_back(event.start + event.frames, -1);
    }
    // At equal frames -1 sorts before 1, so an ending tone frees its place first. A tone at 1000
    // lasting 500 counts from 744 to 1500.
    std::sort(edges.begin(), edges.end());
    int atOnce = 0;
    mostAtOnce = 0;
    for (const auto& [frame, change] : edges) {
        atOnce += change;
        mostAtOnce = std::max(mostAtOnce, static_cast<std::size_t>(std::max(atOnce, 0)));
    }
    mostOscillators = 0;
    for (const Voice& voice : voices)
        mostOscillators = std::max(mostOscillators, voice.oscillators.size());
}

} // namespace engine
