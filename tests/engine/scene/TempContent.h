#pragma once
// A content folder of its own for one test, written file by file and removed afterwards.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tests/support/TempFolder.h"

namespace scenetest {

inline const std::filesystem::path kFixtures = PRISM_SOURCE_DIR "/tests/engine/scene/fixtures/content";

class TempContent {
public:
    TempContent() : root_(base_ / "content") { std::filesystem::create_directories(root_); }

    const std::filesystem::path& Root() const { return root_; }
    // The folder around the content folder: what lies outside it.
    const std::filesystem::path& Outside() const { return base_.Path(); }

    void Write(const std::string& name, std::string_view text) const {
        std::filesystem::path file = root_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    TempFolder base_;
    std::filesystem::path root_;
};

} // namespace scenetest
