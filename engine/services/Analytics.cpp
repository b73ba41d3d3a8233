/*
 * Builds each event as a JSON object and appends it to the file, which is opened and closed again
 * within the call.
 */
#include "engine/services/Analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string UtcNow() {
    auto now = std::chrono::system_clock::now();
    // The remainder is the part within the second: 1234567 ms leaves 567, printed as ".567", which
    // strftime has no field for.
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
    // An indent of -1 puts no line breaks between members, and those inside strings are escaped,
    // so an event stays on one line. Without the replace handler, dump would throw on invalid
    // UTF-8.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';

    std::error_code status;
    // `status` keeps this from throwing; a folder that could not be made shows up as the failed
    // write below.
    std::filesystem::create_directories(file_.parent_path(), status);
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out << text << std::flush;
    if (out) return true;
    Log::Write("could not write the analytics event ", name, " to ", file_);
    return false;
}

} // namespace engine
