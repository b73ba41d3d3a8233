#pragma once
// The game-wide pick of a random list entry: the index is drawn from 0 to n - 2, so the last
// entry of a longer list is never chosen, and a list of one entry yields that entry.
#include <cstddef>

#include "engine/core/Random.h"

namespace game {

std::size_t PickIndex(engine::Random& random, std::size_t count);

} // namespace game
