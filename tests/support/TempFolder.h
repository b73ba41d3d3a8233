/*
 * Creates a folder in the constructor and deletes it in the destructor, with helpers that write
 * and read whole files byte for byte.
 */
#pragma once
// A fresh, uniquely named folder for one test, removed with everything in it afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // In process 42, a test named Solves gets prism-Solves-42-0, then prism-Solves-42-1; the
        // process id separates test binaries running at once.
        std::string name = std::string("prism-") + (test ? test->name() : "test") + "-" +
                           std::to_string(getpid()) + "-" + std::to_string(counter++);
        // Parameterised tests have names such as Solves/3, whose slash would otherwise make a
        // nested folder.
        for (char& c : name)
            c = (c == '/') ? '_' : c;
        path_ = std::filesystem::path(testing::TempDir()) / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload reports a failed removal here instead of throwing from the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the folder while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
