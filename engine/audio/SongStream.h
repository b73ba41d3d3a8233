#pragma once
// One playing of a song score: the samples of the whole render, made in stretches as the output
// asks for them, holding only the tones that sound now and the echo's last delay. Start and Read
// allocate nothing once the stream has held a score as busy (a stream keeps its room between
// songs), so an audio callback can read it.
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/SongScore.h"
#include "engine/audio/ToneGenerator.h"

namespace engine {

class SongStream {
public:
    static constexpr int kStretchFrames = 256;

    // Rewinds to the start of `score`, which the caller keeps alive while the stream plays it.
    void Start(std::shared_ptr<const SongScore> score);
    // Fills `out` (interleaved in the score's format) with the next frames; silence past the end.
    void Read(std::span<std::int16_t> out);
    bool Ended() const { return !score_ || position_ >= static_cast<std::int64_t>(score_->frames); }
    std::int64_t Position() const { return position_; }

private:
    struct Sounding {
        std::uint32_t event = 0;
        ToneGenerator tone;
        std::array<float, ToneGenerator::kBlockFrames> block{};
        int blockLength = 0;
        int blockRead = 0;
    };

    void MakeStretch(int count, std::int16_t* out);
    void Mix(Sounding& sounding, std::int64_t first, int count);

    std::shared_ptr<const SongScore> score_;
    std::int64_t position_ = 0;
    std::size_t nextEvent_ = 0;
    std::vector<Sounding> soundings_; // room for the score's busiest stretch
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> playing_; // indices of soundings, in their events' mixing order
    std::vector<float> echoHistory_;     // the last delay of the echoed mix, a ring
    float echoLeft_ = 0.0f;
    float echoRight_ = 0.0f;
    std::array<float, kStretchFrames * 2> dry_{};
};

} // namespace engine
