#pragma once
// The build index of the shipped level with the most pieces.
#include <string>
#include <vector>

#include "game/rules/LevelFile.h"
#include "tests/support/ShippedLevels.h"

namespace bench {

inline int BusiestLevel() {
    int best = 1;
    std::size_t most = 0;
    for (const support::ShippedLevel& level : support::ShippedLevels()) {
        std::vector<std::string> errors;
        auto parsed =
            game::ParseLevel(support::ReadText(support::kShippedContent / level.file), level.file, errors);
        if (parsed && parsed->pieces.size() > most) most = parsed->pieces.size(), best = level.buildIndex;
    }
    return best;
}

} // namespace bench
