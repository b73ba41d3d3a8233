#pragma once
// The seed files of a fuzzer's corpus, in name order, for the tests that replay them: files named
// ok_* are to be accepted, the others (bad_*) refused.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace support {

inline std::vector<std::filesystem::path> CorpusFiles(const std::filesystem::path& corpus) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(corpus))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

inline bool SeedIsAccepted(const std::filesystem::path& file) {
    return file.filename().string().starts_with("ok_");
}

} // namespace support
