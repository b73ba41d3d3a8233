/*
 * Plays a score by making its samples in stretches of at most kStretchFrames. Start must come
 * first: it rewinds and sets up a pool of soundings, whose indices move between free_ and
 * playing_. Read cuts the request into stretches, and MakeStretch wakes the tones that are due,
 * has Mix add them to dry_, then applies echo, level and ramps. Tone blocks, echo ring and
 * position carry over between calls, so the size of the requests does not change the result.
 */
#include "engine/audio/SongStream.h"

#include <algorithm>

namespace engine {

void SongStream::Start(std::shared_ptr<const SongScore> score) {
    score_ = std::move(score);
    position_ = 0;
    nextEvent_ = 0;
    playing_.clear();
    free_.clear();
    echoLeft_ = 0.0f;
    echoRight_ = 0.0f;
    if (!score_) return;
    // The pool only grows, so a quieter score reuses the room of a busier one.
    if (soundings_.size() < score_->mostAtOnce) soundings_.resize(score_->mostAtOnce);
    for (Sounding& sounding : soundings_)
        sounding.tone.Reserve(score_->mostOscillators);
    playing_.reserve(soundings_.size());
    free_.reserve(soundings_.size());
    // Pushed in reverse, so that index 0 is handed out first.
    for (std::size_t i = soundings_.size(); i > 0; --i)
        free_.push_back(static_cast<std::uint32_t>(i - 1));
    // Two floats per frame, left and right. Clearing it keeps the previous song's echo out of this
    // one.
    echoHistory_.assign(score_->echoDelay * 2, 0.0f);
}

void SongStream::Read(std::span<std::int16_t> out) {
    if (!score_) {
        std::fill(out.begin(), out.end(), std::int16_t{0});
        return;
    }
    const std::size_t channels = static_cast<std::size_t>(std::max(score_->format.channels, 1));
    std::size_t frames = out.size() / channels;
    std::int16_t* at = out.data();
    while (frames > 0) {
        // dry_ has room for one stretch only.
        const int count = static_cast<int>(std::min<std::size_t>(frames, kStretchFrames));
        MakeStretch(count, at);
        at += static_cast<std::size_t>(count) * channels;
        frames -= static_cast<std::size_t>(count);
    }
    // Samples left over when the size is not a multiple of the channels are silenced.
    std::fill(at, out.data() + out.size(), std::int16_t{0});
}

// Adds the sounding's tone to the stretch's dry mix, from wherever it stands, as far as the
// stretch or the tone goes.
void SongStream::Mix(Sounding& sounding, std::int64_t first, int count) {
    const SongScore::Event& event = score_->events[sounding.event];
    const synth::PanGains gains = event.gains;
    // Where the tone begins within this stretch: a start at 1000 in the stretch from 768 gives
    // 232. A tone already under way gives 0.
    int k = static_cast<int>(std::max<std::int64_t>(event.start - first, 0));
    while (k < count) {
        // Tone blocks do not line up with stretches, so the unread rest of a block waits here for
        // the next stretch.
        if (sounding.blockRead == sounding.blockLength) {
            if (sounding.tone.Made() >= sounding.tone.Frames()) return;
            sounding.blockLength = sounding.tone.Next(sounding.block.data());
            sounding.blockRead = 0;
        }
        const int take = std::min(sounding.blockLength - sounding.blockRead, count - k);
        const float* mono = sounding.block.data() + sounding.blockRead;
        float* out = dry_.data() + static_cast<std::size_t>(k) * 2;
        for (int j = 0; j < take; ++j) {
            out[j * 2] += mono[j] * gains.left;
            out[j * 2 + 1] += mono[j] * gains.right;
        }
        sounding.blockRead += take;
        k += take;
    }
}

// The whole render's steps, frame by frame: the tones mixed in their order, the echo fed back,
// the mix scaled to its level, its two ends ramped, and the 16-bit samples made.
void SongStream::MakeStretch(int count, std::int16_t* out) {
    const SongScore& score = *score_;
    const std::int64_t total = static_cast<std::int64_t>(score.frames);
    const std::int64_t first = position_;
    // Frames of this stretch that lie within the clip; 0 once it is over.
    const int live = static_cast<int>(std::clamp<std::int64_t>(total - first, 0, count));
    std::fill(dry_.begin(), dry_.begin() + live * 2, 0.0f);

    while (nextEvent_ < score.byStart.size() &&
           score.events[score.byStart[nextEvent_]].start < first + live) {
        const std::uint32_t event = score.byStart[nextEvent_++];
        // A fallback that may allocate. The new entry can move the whole pool, which is why
        // soundings are referred to by index.
        if (free_.empty()) {
            soundings_.emplace_back().tone.Reserve(score.mostOscillators);
            free_.push_back(static_cast<std::uint32_t>(soundings_.size() - 1));
        }
        const std::uint32_t index = free_.back();
        free_.pop_back();
        Sounding& sounding = soundings_[index];
        const SongScore::Event& what = score.events[event];
        sounding.event = event;
        sounding.tone.Start(score.voices[what.voice], what.tone, what.seed, score.format.sampleRate);
        sounding.blockLength = 0;
        sounding.blockRead = 0;
        // Events wake in order of start but must be added in mixing order, since float sums depend
        // on the order. If events 2 and 7 are playing, event 5 goes between them.
        auto at = std::upper_bound(playing_.begin(), playing_.end(), event,
                                   [&](std::uint32_t e, std::uint32_t i) { return e < soundings_[i].event; });
        playing_.insert(at, index);
    }
    for (std::uint32_t index : playing_)
        Mix(soundings_[index], first, live);
    // A sounding is finished only when its generator has made every frame and its last block has
    // been read. remove_if tests each index once, so none is freed twice.
    auto over = std::remove_if(playing_.begin(), playing_.end(), [&](std::uint32_t index) {
        const Sounding& sounding = soundings_[index];
        const bool done =
            sounding.tone.Made() >= sounding.tone.Frames() && sounding.blockRead == sounding.blockLength;
        if (done) free_.push_back(index);
        return done;
    });
    playing_.erase(over, playing_.end());

    const std::size_t delay = score.echoDelay;
    const std::int64_t fade = static_cast<std::int64_t>(score.fadeFrames);
    const std::size_t channels = static_cast<std::size_t>(std::max(score.format.channels, 1));
    for (int k = 0; k < live; ++k) {
        const std::int64_t n = first + k;
        float left = dry_[static_cast<std::size_t>(k) * 2];
        float right = dry_[static_cast<std::size_t>(k) * 2 + 1];
        if (delay > 0) {
            // Ping-pong: each side repeats what the other side played a delay ago, which sits in
            // the ring where this frame goes.
            float* past = echoHistory_.data() + static_cast<std::size_t>(n) % delay * 2;
            // During the first delay the ring holds nothing to repeat.
            if (n >= static_cast<std::int64_t>(delay)) {
                echoLeft_ += score.echoDamping * (past[1] - echoLeft_);
                echoRight_ += score.echoDamping * (past[0] - echoRight_);
                left += score.echoFeedback * echoLeft_;
                right += score.echoFeedback * echoRight_;
            }
            // Stored with the echo included, so repeats feed further repeats, and before level and
            // ramps, so those are not applied again on each round.
            past[0] = left;
            past[1] = right;
        }
        left *= score.scale;
        right *= score.scale;
        // The first and last frames get gain 0; with a fade of 96, frame 48 gets 0.5. A fade of 0
        // never enters here, so nothing is divided by zero.
        if (n < fade || n >= total - fade) {
            const float gain = static_cast<float>(n < fade ? n : total - 1 - n) / static_cast<float>(fade);
            left *= gain;
            right *= gain;
        }
        std::int16_t* frame = out + static_cast<std::size_t>(k) * channels;
        if (channels == 1) {
            frame[0] = synth::ToSample(0.5f * (left + right));
        } else {
            // Beyond stereo the extra speakers stay silent.
            frame[0] = synth::ToSample(left);
            frame[1] = synth::ToSample(right);
            std::fill(frame + 2, frame + channels, std::int16_t{0});
        }
    }
    std::fill(out + static_cast<std::size_t>(live) * channels,
              out + static_cast<std::size_t>(count) * channels, std::int16_t{0});
    // Silence past the end is not counted, so the position stops at the clip's length and Ended
    // turns true.
    position_ += live;
}

} // namespace engine
