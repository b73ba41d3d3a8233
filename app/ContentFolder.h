#pragma once
// Where the game's content folder is: $PRISM_RELAY_CONTENT; else share/prism-relay beside the
// binary's own folder (an installed game); else, for a binary in the build tree it was built in,
// the source tree's content; else prism-relay in the standard data directories
// ($XDG_DATA_HOME, then $XDG_DATA_DIRS); else ./content.
#include <filesystem>

namespace app {

std::filesystem::path ContentFolder();

} // namespace app
