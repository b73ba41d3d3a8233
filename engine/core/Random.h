#pragma once
// The one seedable source of uniform random numbers for everything that runs in a scene.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 5489u) : generator_(seed), seed_(seed) {}

    void Seed(std::uint64_t seed) {
        generator_.seed(seed);
        seed_ = seed;
        streams_ = 0;
    }
    // The seed of a sequence of its own (a visual effect's), from this source's seed and how many
    // were handed out before it; the draws of Range stay as they were.
    std::uint64_t StreamSeed();
    // A seed from the system's entropy, different for every run.
    static std::uint64_t EntropySeed();
    // An integer from [low, high); `low` itself when the range is empty.
    int Range(int low, int high);
    // A float from the closed range [low, high].
    float Range(float low, float high);

private:
    std::mt19937_64 generator_;
    std::uint64_t seed_;
    std::uint64_t streams_ = 0;
};

} // namespace engine
