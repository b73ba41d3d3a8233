#pragma once
// Where the application keeps what it writes on the player's machine: the progress store and the
// analytics log.
#include <filesystem>
#include <string_view>

#include "engine/services/Environment.h"

namespace engine {

inline constexpr std::string_view StoreFileName = "progress.db";

// How the application names its data folder: the folder's own name under the user's data folder,
// and the environment variable that puts it somewhere else.
struct DataFolderNames {
    std::string_view folder;
    std::string_view variable;
};

// The data folder: `flagValue` when it is not empty, else $<variable>, else
// $XDG_DATA_HOME/<folder> (a relative XDG_DATA_HOME is ignored, as the XDG rules ask), else
// $HOME/.local/share/<folder>. Empty when none of these is set.
std::filesystem::path ResolveDataDirectory(std::string_view flagValue, const DataFolderNames& names,
                                           const EnvironmentLookup& lookup);
// The same for this process; without HOME it falls back to the home folder of the user's account.
std::filesystem::path ResolveDataDirectory(std::string_view flagValue, const DataFolderNames& names);

inline std::filesystem::path StoreFile(const std::filesystem::path& dataDirectory) {
    return dataDirectory / StoreFileName;
}

} // namespace engine
