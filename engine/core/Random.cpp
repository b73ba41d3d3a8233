#include "engine/core/Random.h"

#include <cmath>

namespace engine {

std::uint64_t Random::EntropySeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::uint64_t Random::StreamSeed() {
    // SplitMix64 over the seed and the stream's number.
    std::uint64_t z = seed_ + ++streams_ * 0x9e3779b97f4a7c15u;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

int Random::Range(int low, int high) {
    if (high <= low) return low;
    std::uniform_int_distribution<int> pick(low, high - 1);
    return pick(generator_);
}

float Random::Range(float low, float high) {
    if (high <= low) return low;
    // uniform_real_distribution is half-open; widen the top by one step so `high` can come up.
    std::uniform_real_distribution<float> pick(low, std::nextafter(high, INFINITY));
    return std::fmin(pick(generator_), high);
}

} // namespace engine
