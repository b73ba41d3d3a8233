/*
 * Finds the content folder by trying places in turn: an environment variable, the share folder
 * beside the running binary, the source tree, the XDG data folders, and last "content" under the
 * working directory.
 */
#include "app/ContentFolder.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/Identity.h"

namespace app {
namespace {

bool HoldsContent(const std::filesystem::path& folder) {
    // The error_code overload turns an unreadable folder into false instead of an exception.
    std::error_code error;
    return std::filesystem::is_regular_file(folder / "build.json", error);
}

std::vector<std::filesystem::path> DataDirectories() {
    std::vector<std::filesystem::path> folders;
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home)
        folders.emplace_back(home);
    else if (const char* user = std::getenv("HOME"); user && *user)
        folders.push_back(std::filesystem::path(user) / ".local/share");
    const char* set = std::getenv("XDG_DATA_DIRS");
    std::string_view list = set && *set ? set : "/usr/local/share:/usr/share";
    // Empty entries are dropped: "/a::/b" gives /a and /b.
    while (!list.empty()) {
        std::size_t colon = list.find(':');
        std::string_view entry = list.substr(0, colon);
        if (!entry.empty()) folders.emplace_back(entry);
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return folders;
}

} // namespace

std::filesystem::path ContentFolder() {
    // An explicit choice is returned without looking for build.json.
    if (const char* set = std::getenv("PRISM_RELAY_CONTENT"); set && *set) return set;
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path folder = binary.parent_path();
        // A binary in /usr/bin looks under /usr/share.
        const std::filesystem::path installed = folder.parent_path() / "share" / kName;
        if (HoldsContent(installed)) return installed;
        // A binary run from the build folder uses the source tree's content.
        if (std::filesystem::equivalent(folder, PRISM_BUILD_DIR, error))
            return std::filesystem::path(PRISM_SOURCE_DIR) / "content";
    }
    for (const auto& data : DataDirectories())
        if (HoldsContent(data / kName)) return data / kName;
    return std::filesystem::absolute("content", error);
}

} // namespace app
