#pragma once
// The description files of a sound folder (one JSON file per sound or track), read the same way by
// the library that loads them and by the tool that measures the tracks.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The folder's .json files, sorted by name; empty when it cannot be read.
std::vector<std::filesystem::path> DescriptionsIn(const std::filesystem::path& folder);
// The whole text of one, or nullopt when it cannot be read.
std::optional<std::string> ReadDescription(const std::filesystem::path& file);

} // namespace engine
