#include "app/ContentFolder.h"

#include <cstdlib>

namespace app {

std::filesystem::path ContentFolder() {
    if (const char* set = std::getenv("PRISM_RELAY_CONTENT"); set && *set) return set;
    std::error_code error;
    if (std::filesystem::is_regular_file("content/build.json", error))
        return std::filesystem::absolute("content");
    return std::filesystem::path(PRISM_SOURCE_DIR) / "content";
}

} // namespace app
