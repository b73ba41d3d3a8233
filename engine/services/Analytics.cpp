/*
 * Turns each event into one line of JSON and appends it to the log file. The file is opened and
 * closed within the call, so no descriptor outlives an event. Only the text of the last failure is
 * kept between calls, to decide whether a fault is logged again.
 */
#include "engine/services/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string UtcNow() {
    auto now = std::chrono::system_clock::now();
    // The remainder is the part below a second: 1738324800123 ms gives 123, printed as ".123Z".
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

} // namespace

bool Analytics::Event(std::string_view name, const Params& params) {
    nlohmann::json line = {{"event", name}, {"params", nlohmann::json::object()}, {"time", UtcNow()}};
    for (const auto& [key, value] : params)
        line["params"][key] = value;
    // Indent -1 keeps the object on one line, and JSON escapes newlines inside strings, so one
    // event stays one line.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';

    // The status is not looked at: without the folder, the open below fails and is reported.
    std::error_code status;
    std::filesystem::create_directories(file_.parent_path(), status);
    // Never through a link planted in the log's place.
    const int file = open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    bool written = file >= 0;
    // A write may take only part: if 50 of 120 bytes go, the next starts at 50 with 70 left.
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t wrote = write(file, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        written = wrote > 0;
        if (written) done += static_cast<std::size_t>(wrote);
    }
    // errno is read here because close may overwrite it.
    std::string error = written ? "" : errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    if (file >= 0 && close(file) != 0 && written) {
        written = false;
        error = std::strerror(errno);
    }
    if (written) {
        reportedFailure_.clear();
        return true;
    }
    // A fault that lasts fails every event of the run; saying so once is enough.
    if (error != reportedFailure_)
        Log::Write("could not write the analytics event ", name, " to ", file_, ": ", error,
                   "; later events that fail alike are not reported again.");
    // Only the latest fault is remembered: A, A, B, A logs three times.
    reportedFailure_ = error;
    return false;
}

} // namespace engine
