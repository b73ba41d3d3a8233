#pragma once
// A content folder of its own for one test, written file by file and removed afterwards.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace scenetest {

inline const std::filesystem::path kFixtures = PRISM_SOURCE_DIR "/tests/engine/scene/fixtures/content";

class TempContent {
public:
    TempContent() {
        static std::atomic<int> counter{0};
        base_ = std::filesystem::temp_directory_path() /
                ("prism-content-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        root_ = base_ / "content";
        std::filesystem::create_directories(root_);
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(base_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    // The folder around the content folder: what lies outside it.
    const std::filesystem::path& Outside() const { return base_; }

    void Write(const std::string& name, std::string_view text) const {
        std::filesystem::path file = root_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path base_;
    std::filesystem::path root_;
};

} // namespace scenetest
