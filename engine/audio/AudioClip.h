#pragma once
// A clip: interleaved signed 16-bit samples in the output device's format, with a name. The
// samples sit in a shared buffer so that a device can hold on to them for as long as it plays
// them, even when the clip that handed them over is gone. A long clip (music) holds no samples
// but a score that a device streams them from as it plays (SongStream), shared the same way.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class SongScore;

struct AudioFormat {
    int sampleRate = 48000;
    int channels = 2;

    bool operator==(const AudioFormat&) const = default;
};

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, AudioFormat format, std::vector<std::int16_t> samples)
        : name_(std::move(name)), format_(format),
          samples_(std::make_shared<const std::vector<std::int16_t>>(std::move(samples))) {}

    AudioClip(std::string name, AudioFormat format, std::size_t frames,
              std::shared_ptr<const SongScore> score)
        : name_(std::move(name)), format_(format), streamedFrames_(frames), score_(std::move(score)) {}

    const std::string& Name() const { return name_; }
    AudioFormat Format() const { return format_; }
    bool Empty() const { return FrameCount() == 0; }
    std::size_t FrameCount() const {
        if (score_) return streamedFrames_;
        return samples_ && format_.channels > 0
                   ? samples_->size() / static_cast<std::size_t>(format_.channels)
                   : 0;
    }
    double Duration() const {
        return format_.sampleRate > 0 ? static_cast<double>(FrameCount()) / format_.sampleRate : 0.0;
    }
    std::span<const std::int16_t> Samples() const {
        return samples_ ? std::span<const std::int16_t>(*samples_) : std::span<const std::int16_t>();
    }
    // Shares ownership of the samples: a device keeps this while the clip plays. Null when streamed.
    const std::shared_ptr<const std::vector<std::int16_t>>& Buffer() const { return samples_; }
    // What a streamed clip's samples are made from, null for a clip of samples.
    const std::shared_ptr<const SongScore>& Score() const { return score_; }

private:
    std::string name_;
    AudioFormat format_;
    std::shared_ptr<const std::vector<std::int16_t>> samples_;
    std::size_t streamedFrames_ = 0;
    std::shared_ptr<const SongScore> score_;
};

} // namespace engine
