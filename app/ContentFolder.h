#pragma once
// Where the game's content folder is: $PRISM_RELAY_CONTENT, else ./content, else the content
// folder of the source tree the binary was built from.
#include <filesystem>

namespace app {

std::filesystem::path ContentFolder();

} // namespace app
