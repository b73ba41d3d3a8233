#pragma once
// The analytics service, with a local sink: each event becomes one JSON line in the data folder,
// {"event": name, "params": {key: value, ...}, "time": "2025-01-31T12:00:00.000Z"}.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Analytics {
public:
    using Params = std::map<std::string, std::string, std::less<>>;
    static constexpr std::string_view FileName = "analytics.jsonl";

    explicit Analytics(const std::filesystem::path& dataDirectory) : file_(dataDirectory / FileName) {}

    // Appends the event at once, never through a symbolic link in the file's place. False when the
    // file cannot be written, reported on standard error once for a fault that lasts. Bytes that
    // are not UTF-8 are written as U+FFFD.
    bool Event(std::string_view name, const Params& params = {});

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    std::string reportedFailure_;
};

} // namespace engine
