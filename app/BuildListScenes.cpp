#include "app/BuildListScenes.h"

#include <cstdio>

namespace app {

void BuildListScenes::Load(int buildIndex) const {
    for (const auto& line : library_.LoadByIndex(buildIndex))
        std::fprintf(stderr, "prism-relay: %s\n", line.c_str());
}

} // namespace app
