#pragma once
// The one seedable source of uniform random numbers for everything that runs in a scene.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 5489u) : generator_(seed) {}

    void Seed(std::uint64_t seed) { generator_.seed(seed); }
    // An integer from [low, high); `low` itself when the range is empty.
    int Range(int low, int high);
    // A float from the closed range [low, high].
    float Range(float low, float high);

private:
    std::mt19937_64 generator_;
};

} // namespace engine
