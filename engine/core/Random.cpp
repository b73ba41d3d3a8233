#include "engine/core/Random.h"

#include <cmath>

namespace engine {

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
