#pragma once
// Where the game keeps what it writes on the player's machine: the progress store and the
// analytics log.
#include <filesystem>
#include <string_view>

#include "engine/services/Environment.h"

namespace engine {

inline constexpr std::string_view StoreFileName = "progress.db";

// The data folder: `flagValue` when it is not empty, else $PRISM_RELAY_DATA_DIR, else
// $XDG_DATA_HOME/prism-relay (a relative XDG_DATA_HOME is ignored, as the XDG rules ask), else
// $HOME/.local/share/prism-relay. Empty when none of these is set.
std::filesystem::path ResolveDataDirectory(std::string_view flagValue, const EnvironmentLookup& lookup);
// The same for this process; without HOME it falls back to the home folder of the user's account.
std::filesystem::path ResolveDataDirectory(std::string_view flagValue);

inline std::filesystem::path StoreFile(const std::filesystem::path& dataDirectory) {
    return dataDirectory / StoreFileName;
}

} // namespace engine
