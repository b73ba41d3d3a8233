/*
 * Lists a folder's JSON files in a fixed order and reads one whole, reporting failure by an empty
 * result rather than an exception.
 */
#include "engine/audio/SoundDescriptions.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

std::vector<std::filesystem::path> DescriptionsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With an error code, a folder that cannot be opened gives an empty loop.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::string> ReadDescription(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it returns an empty string.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

} // namespace engine
