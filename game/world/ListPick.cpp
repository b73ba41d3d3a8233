/*
 * Draws a list index; zero or one entry gives 0 without using the generator, so callers must rule
 * out an empty list themselves.
 */
#include "game/world/ListPick.h"

namespace game {

std::size_t PickIndex(engine::Random& random, std::size_t count) {
    if (count <= 1) return 0;
    return static_cast<std::size_t>(random.Range(0, static_cast<int>(count) - 1));
}

} // namespace game
