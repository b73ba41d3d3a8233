/*
 * Loads a numbered scene through the scene library and logs any errors.
 */
#include "app/BuildListScenes.h"

#include "engine/core/Log.h"

namespace app {

void BuildListScenes::Load(int buildIndex) const {
    for (const auto& line : library_.LoadByIndex(buildIndex))
        engine::Log::Write(line);
}

} // namespace app
