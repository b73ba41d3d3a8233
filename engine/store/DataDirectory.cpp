/*
 * Tries the possible places for the data folder in order of precedence and returns the first that
 * qualifies, as a path only; nothing here creates the folder.
 */
#include "engine/store/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <string>

namespace engine {

std::filesystem::path ResolveDataDirectory(std::string_view flagValue, const DataFolderNames& names,
                                           const EnvironmentLookup& lookup) {
    if (!flagValue.empty()) return std::filesystem::path(flagValue);
    if (std::string own = lookup(std::string(names.variable).c_str()); !own.empty()) return own;
    // An empty value makes an empty path, which is not absolute, so it falls through to HOME just
    // as a relative one does.
    if (std::filesystem::path xdg = lookup("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / names.folder;
    if (std::string home = lookup("HOME"); !home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / names.folder;
    }
    return {};
}

std::filesystem::path ResolveDataDirectory(std::string_view flagValue, const DataFolderNames& names) {
    return ResolveDataDirectory(flagValue, names, [](const char* name) {
        std::string value = ProcessEnvironment(name);
        // Other variables stay empty here, so the account's folder comes in only at the HOME step.
        if (value.empty() && std::string_view(name) == "HOME") {
            if (const passwd* account = getpwuid(getuid()); account && account->pw_dir)
                value = account->pw_dir;
        }
        return value;
    });
}

} // namespace engine
