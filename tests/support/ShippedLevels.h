#pragma once
// The level files of the shipped build list, for tests that go through every one of them.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/GameContext.h"

namespace support {

struct ShippedLevel {
    int buildIndex;
    std::string file; // relative to the content folder
};

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<ShippedLevel> ShippedLevels() {
    const nlohmann::json list = nlohmann::json::parse(ReadText(kShippedContent / "build.json"));
    std::vector<ShippedLevel> levels;
    int index = 0;
    for (const auto& entry : list["numbered"]) {
        const std::string file = entry["file"];
        if (file.ends_with(".level")) levels.push_back({index, file});
        ++index;
    }
    return levels;
}

} // namespace support
